/*
 * Follows canvasField through whole scene switches: the cover closes, the caller is told, the
 * scene loads and activates, the cover lifts, and only then does now_state take the new value.
 * next_state holds the requested target in the meantime. The tests place further requests at
 * different points of that sequence to fix which are merged, replaced, queued or cancelled. Scene
 * listeners count activations, because the final scene alone would not reveal a redundant switch.
 */
#include <gtest/gtest.h>

#include "LaunchedWorld.h"
#include "engine/anim/Animator.h"
#include "game/frame/canvasField.h"

namespace {

using SceneFlow = LaunchedWorld;

std::string activeScene() { return engine::World::get().activeScene()->name(); }

TEST_F(SceneFlow, GetSceneNamesEveryStateAndFallsBackToTheElevator) {
    EXPECT_EQ(canvasField::getScene(canvasField::SPLASH), "SceneSplash");
    EXPECT_EQ(canvasField::getScene(canvasField::TITLE), "SceneTitle");
    EXPECT_EQ(canvasField::getScene(canvasField::ELEVATOR), "SceneElevator");
    // 7 is none of the three states tested above; an unknown value gets the elevator's scene
    // rather than an empty name.
    EXPECT_EQ(canvasField::getScene(static_cast<canvasField::GSTATE>(7)), "SceneElevator");
}

TEST_F(SceneFlow, NowStateChangesOnlyAtTheEndOfTheUncover) {
    canvasField& flow = *canvasField::Instance();
    pfOverlaySet& cover = *flow.pfOverlay;
    bool dark = false;
    bool loadRunningWhenDark = false;
    // The callback runs once the cover is fully closed. It samples the scene and the animator
    // right there, since both have moved on by the time until() returns.
    flow.chgScene(canvasField::ELEVATOR, [&] {
        dark = true;
        loadRunningWhenDark =
            engine::World::get().activeScene()->name() != "SceneElevator" &&
            cover.obj_fade->getComponent<engine::anim::Animator>()->currentState().tag == "Wait";
    });
    EXPECT_EQ(flow.next_state, canvasField::ELEVATOR);
    EXPECT_TRUE(flow.nowCoverAct());

    until([&] { return dark; }, 3);
    EXPECT_TRUE(loadRunningWhenDark) << "called back while covered, before the scene changed";
    until([&] { return activeScene() == "SceneElevator"; }, 3);
    EXPECT_EQ(flow.now_state, canvasField::TITLE) << "still the old state while uncovering";
    EXPECT_TRUE(cover.fade_now);
    until([&] { return !cover.fade_now; }, 3);
    EXPECT_EQ(flow.now_state, canvasField::ELEVATOR);
    EXPECT_FALSE(cover.obj_fade->activeSelf());
}

TEST_F(SceneFlow, AFastLoadStillWaitsAFullSecondAtNineTenths) {
    canvasField& flow = *canvasField::Instance();
    flow.chgScene(canvasField::ELEVATOR, nullptr);
    until(
        [&] {
            return flow.pfOverlay->obj_fade->getComponent<engine::anim::Animator>()->currentState().tag ==
                   "Wait";
        },
        3);
    // Timed from the moment the cover reaches its Wait state to the activation, so the closing
    // animation is not included. The upper bound of 1.1 s shows that the hold adds hardly anything
    // beyond its second.
    const float held = until([&] { return activeScene() == "SceneElevator"; }, 3);
    EXPECT_GE(held, 1.0f);
    EXPECT_LT(held, 1.1f);
}

TEST_F(SceneFlow, TwoRequestsForTheSameTargetMakeOneSwitch) {
    int activations = 0;
    engine::World::get().addSceneListener([&](const engine::SceneEvent& e) {
        if (e.action == engine::SceneAction::Activate && e.name == "SceneTitle") ++activations;
    });
    canvasField& flow = *canvasField::Instance();
    flow.chgScene(canvasField::TITLE, nullptr);
    frames(2);
    flow.chgScene(canvasField::TITLE, nullptr);
    until([&] { return !flow.nowCoverAct(); }, 5);
    // Extra frames after the cover has lifted, so that a wrongly queued second switch would have
    // time to start.
    frames(10);
    EXPECT_EQ(activations, 1);
}

TEST_F(SceneFlow, ANewerTargetBeforeTheLoadStartsIsTheOneLoaded) {
    canvasField& flow = *canvasField::Instance();
    flow.chgScene(canvasField::TITLE, nullptr);
    frames(2); // still covering
    // The load has not begun, so the new target simply replaces the old one and the same cover
    // serves it: when the cover first lifts, the elevator is already active.
    flow.chgScene(canvasField::ELEVATOR, nullptr);
    until([&] { return !flow.nowCoverAct(); }, 5);
    EXPECT_EQ(activeScene(), "SceneElevator");
    EXPECT_EQ(flow.now_state, canvasField::ELEVATOR);
}

// Dropped, such a change would leave the scene that asked for it waiting for ever.
TEST_F(SceneFlow, ANewerTargetAfterTheLoadStartedFollowsOnceTheCoverHasLifted) {
    int titles = 0, elevators = 0;
    engine::World::get().addSceneListener([&](const engine::SceneEvent& e) {
        if (e.action != engine::SceneAction::Activate) return;
        titles += e.name == "SceneTitle";
        elevators += e.name == "SceneElevator";
    });
    canvasField& flow = *canvasField::Instance();
    flow.chgScene(canvasField::TITLE, nullptr);
    until([&] { return engine::World::get().activeScene()->name() == "SceneTitle"; }, 5);
    ASSERT_TRUE(flow.nowCoverAct()) << "still uncovering";
    flow.chgScene(canvasField::ELEVATOR, nullptr);
    // unservedSince() is zero or more while a request is waiting and negative when none is.
    EXPECT_GE(flow.unservedSince(), 0.0) << "the elevator is still to come";
    // Both conditions are needed: the cover also lifts after the title, before the queued change
    // to the elevator has run.
    until([&] { return activeScene() == "SceneElevator" && !flow.nowCoverAct(); }, 10);
    EXPECT_EQ(flow.now_state, canvasField::ELEVATOR);
    EXPECT_LT(flow.unservedSince(), 0);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(elevators, 1);
}

TEST_F(SceneFlow, AskingBackForTheTargetOnItsWayCancelsTheChangeThatWaited) {
    canvasField& flow = *canvasField::Instance();
    flow.chgScene(canvasField::TITLE, nullptr);
    until([&] { return engine::World::get().activeScene()->name() == "SceneTitle"; }, 5);
    flow.chgScene(canvasField::ELEVATOR, nullptr);
    // The title is already being uncovered, so this request needs no switch of its own; its effect
    // is to drop the waiting elevator.
    flow.chgScene(canvasField::TITLE, nullptr);
    until([&] { return !flow.nowCoverAct(); }, 5);
    // Half a minute of frames is not needed: a request still queued would close the cover again
    // soon after it lifted, and these 30 frames would show it.
    frames(30);
    EXPECT_FALSE(flow.nowCoverAct());
    EXPECT_EQ(activeScene(), "SceneTitle");
    EXPECT_LT(flow.unservedSince(), 0);
}

} // namespace
