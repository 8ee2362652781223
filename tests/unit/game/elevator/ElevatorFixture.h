#pragma once
// The elevator scene as the toy loads it, after the launch; frames are stepped by
// hand and fingers are put down in canvas units.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Input.h"
#include "engine/ui/Collider.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/partsBg.h"
#include "game/elevator/partsButton.h"
#include "game/settings/paramSave.h"
#include "unit/game/frame/LaunchedWorld.h"

class ElevatorFixture : public LaunchedWorld {
protected:
    using S = ManagerElevator::EV_STATE;
    using M = ManagerElevator::EV_MOVST;
    using F = paramValue::FLOOR;

    /// Loads the elevator scene and runs its start.
    void enter() {
        engine::World::get().loadScene("SceneElevator");
        frames(2);
        ev = engine::World::get().findObjectOfType<ManagerElevator>();
        ASSERT_NE(ev, nullptr);
    }
    float bgY() const { return ev->actBg()->transform().localPosition.y; }
    /// A trip to `floor` starting now, without the doors' wait.
    void departFor(int floor) {
        ev->evPushNumBtn(floor);
        ev->stateChange(S::move);
    }
    /// Travel steps of dt until the trip ends or `seconds` pass; the seconds stepped.
    template <class P> float travelUntil(P done, float dt, float seconds = 30) {
        float t = 0;
        while (ev->now_state == S::move && !done() && t < seconds) {
            ev->evMoveStep(dt);
            t += dt;
        }
        return t;
    }
    engine::GameObject& button(int floor) const { return *ev->actBtn()->numObj[floor]; }
    static bool lit(const engine::GameObject& obj) {
        return obj.getComponent<engine::anim::Animator>()->getBool("b_On");
    }
    std::string doorTag() const {
        return ev->_pDoor[paramSave::OptDoor()]->getComponent<engine::anim::Animator>()->currentState().tag;
    }
    /// The screen point over an object's collider.
    static engine::Vec2 screenOf(const engine::GameObject& obj) {
        const engine::Rect r = obj.getComponent<engine::ui::BoxCollider2D>()->worldRect();
        return engine::ui::Camera::worldToScreen({r.x + r.w / 2, r.y + r.h / 2});
    }

    ManagerElevator* ev = nullptr;
};
