#pragma once
// A fresh process over a fake camera with no devices until a test adds them, the log
// kept, frames stepped by hand. The process reset takes the world before the fake, so
// parts that stop the camera as they are destroyed still find it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/FakeCamera.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/frame/GameProcessFixture.h"
#include "unit/game/toolkit/LogCapture.h"

class FakeCameraFixture : public FrameStepping<GameProcessFixture> {
protected:
    void SetUp() override { cam = &installFake<engine::services::Camera, engine::services::FakeCamera>(); }
    void TearDown() override { resetProcess(); } // while the log still hears the parts go

    LogCapture log;
    engine::services::FakeCamera* cam = nullptr;
};
