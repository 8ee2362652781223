#pragma once
// A fresh world with a fake camera installed in place of the real one (no devices
// until a test adds them), the log kept, and frames stepped by hand.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/services/FakeCamera.h"
#include "unit/game/toolkit/LogCapture.h"

class FakeCameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::reset();
        auto owned = std::make_unique<engine::services::FakeCamera>();
        cam = owned.get();
        engine::services::Camera::install(std::move(owned));
    }
    void TearDown() override {
        engine::World::reset();
        engine::services::Camera::install(nullptr);
    }
    static void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::World::get().frame(1.0f / 60);
    }

    LogCapture log;
    engine::services::FakeCamera* cam = nullptr;
};
