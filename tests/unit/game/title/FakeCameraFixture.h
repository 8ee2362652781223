#pragma once
// A fresh world over a fake camera with no devices until a test adds them, the log
// kept, frames stepped by hand. The world goes before the fake, so parts that stop
// the camera as they are destroyed still find it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/FakeCamera.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/toolkit/LogCapture.h"

class FakeCameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::reset();
        cam = &installFake<engine::services::Camera, engine::services::FakeCamera>();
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
