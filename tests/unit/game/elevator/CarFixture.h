#pragma once
// A world holding the car as the scenes build it, on a canvas of a 1136 x 640
// screen; frames are stepped by hand.
#include <gtest/gtest.h>

#include "content/Car.h"
#include "content/SceneCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/game/frame/GameProcessFixture.h"

class CarFixture : public FrameStepping<GameProcessFixture> {
protected:
    void SetUp() override {
        engine::Screen::setSize(1136, 640);
        car = content::buildCar(content::makeSceneCanvas("Canvas", {}));
    }

    static std::string stateTag(const engine::GameObject& obj) {
        return obj.getComponent<engine::anim::Animator>()->currentState().tag;
    }

    content::Car car;
};
