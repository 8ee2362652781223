// libAnim, the end-action components and libGame's waiting operations.
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "LogCapture.h"
#include "engine/core/Time.h"
#include "game/toolkit/Obj_endact.h"
#include "game/toolkit/Obj_enddel.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {

using engine::GameObject;

class AnimHelpersTest : public FrameStepping<GameProcessFixture> {
protected:
    // Dereferences without a test, so it is only for objects that have an Animator, such as those
    // from animatedObject.
    static engine::anim::Animator& animator(GameObject& o) {
        return *o.getComponent<engine::anim::Animator>();
    }
};

TEST_F(AnimHelpersTest, SettersActOnlyWhileTheObjectsOwnFlagIsOn) {
    auto& obj = animatedObject("button");
    libAnim::setBool(obj, libAnim::BL_ON, true);
    libAnim::setInt(obj, "i_Pattern", 3);
    EXPECT_TRUE(animator(obj).getBool("b_On"));
    EXPECT_EQ(animator(obj).getInteger("i_Pattern"), 3);

    auto& off = animatedObject("off");
    off.setActive(false);
    libAnim::setBool(off, libAnim::BL_ON, true);
    libAnim::setInt(off, "i_Pattern", 3);
    libAnim::setTrigger(off, libAnim::TR_HIT);
    EXPECT_FALSE(animator(off).getBool("b_On"));
    // Nothing was remembered for later either.
    off.setActive(true);
    // Had b_On or t_Hit been kept, this frame could move the animator on from Idle; it stays there
    // with i_Pattern still 0.
    frames(1);
    EXPECT_EQ(stateOf(off), "Idle");
    EXPECT_EQ(animator(off).getInteger("i_Pattern"), 0);
}

TEST_F(AnimHelpersTest, ChgTriggerSetsAtTheFirstMatchingTagOnly) {
    // State 2 is "Exit", so the first tag in the list misses, the second matches, and t_End takes
    // the object to "Gone".
    auto& exit = animatedObject("exit", 2);
    EXPECT_TRUE(libAnim::chkTag(exit, libAnim::TAG_EXIT));
    EXPECT_TRUE(libAnim::chgTrigger(exit, {libAnim::TAG_WAIT, libAnim::TAG_EXIT}, libAnim::TR_END));
    frames(1);
    EXPECT_EQ(stateOf(exit), "Gone");

    auto& idle = animatedObject("idle");
    // "Idle" has no tag, so neither entry matches and t_End is not set; if it were, the frame
    // would end in "Gone", which can be reached from any state.
    EXPECT_FALSE(libAnim::chgTrigger(idle, {libAnim::TAG_WAIT, libAnim::TAG_EXIT}, libAnim::TR_END));
    frames(1);
    EXPECT_EQ(stateOf(idle), "Idle");
    EXPECT_EQ(libAnim::getAnimatorStateInfo(idle).name, "Idle");
}

TEST_F(AnimHelpersTest, AnObjectWithoutAnAnimatorIsLoggedAndReadsUntagged) {
    auto& bare = GameObject::create("bare");
    LogCapture logs;
    // Without an Animator not even the empty tag matches.
    EXPECT_FALSE(libAnim::chkTag(bare, ""));
    EXPECT_FALSE(libAnim::chgTrigger(bare, {""}, libAnim::TR_HIT));
    libAnim::setBool(bare, libAnim::BL_ON, true);
    // One error from each of the three calls above.
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "libAnim: bare has no Animator"), 3);
}

TEST_F(AnimHelpersTest, EndActFiresOnceInTheFirstFrameItsTagIsShown) {
    // Starts in "Wait", so the tag is already there at the first frame.
    auto& obj = animatedObject("cover", 1);
    int calls = 0;
    auto& act = obj.addComponent<Obj_endact>();
    act.pushAct([&] { ++calls; }, false, libAnim::TAG_WAIT);
    frames(1);
    EXPECT_EQ(calls, 1);
    // The component removes itself once it has fired; the object stays alive and active because
    // the second argument of pushAct is false.
    EXPECT_EQ(obj.getComponent<Obj_endact>(), nullptr);
    EXPECT_TRUE(obj.activeSelf());
    frames(1);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(obj.isAlive());
}

TEST_F(AnimHelpersTest, TwoEndActsWithDifferentTagsFireIndependently) {
    auto& obj = animatedObject("button", 1);
    int waits = 0, exits = 0;
    // Two components on one object, each waiting for its own tag: the first fires and goes while
    // the second stays until "Exit".
    obj.addComponent<Obj_endact>().pushAct([&] { ++waits; }, false, "Wait");
    obj.addComponent<Obj_endact>().pushAct([&] { ++exits; }, false, "Exit");
    frames(1);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(exits, 0);
    libAnim::setTrigger(obj, libAnim::TR_HIT);
    frames(1); // the animator reaches Exit at the end of this frame
    frames(1);
    frames(1);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(obj.getComponents<Obj_endact>().empty());
}

TEST_F(AnimHelpersTest, EndActWithEndDelRemovesTheObjectAtTheEndOfTheFrame) {
    auto& obj = animatedObject("effect", 1);
    // The handle turns false when its object is destroyed. It is true inside the callback and
    // false after the frame, so the action runs before the object is removed.
    engine::Ref<GameObject> handle(obj);
    bool sawObjectDuringCallback = false;
    obj.addComponent<Obj_endact>().pushAct([&] { sawObjectDuringCallback = bool(handle); }, true, "Wait");
    frames(1);
    EXPECT_TRUE(sawObjectDuringCallback);
    EXPECT_FALSE(handle);
}

TEST_F(AnimHelpersTest, EndActWithoutAnAnimatorActsAtOnceRatherThanWaitForever) {
    auto& bare = GameObject::create("bare");
    int calls = 0;
    LogCapture logs;
    // With no Animator the tag could never come, so the action runs once and an error is logged.
    bare.addComponent<Obj_endact>().pushAct([&] { ++calls; }, false, "Wait");
    frames(1);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs.any(engine::LogLevel::Error));
}

TEST_F(AnimHelpersTest, EndDelRemovesItsObjectOnTheEndTag) {
    auto& obj = animatedObject("sparkle");
    // Needs no set-up call: it waits for the tag "end", which only "Gone" carries.
    obj.addComponent<Obj_enddel>();
    engine::Ref<GameObject> handle(obj);
    frames(1);
    EXPECT_TRUE(handle);
    libAnim::setTrigger(obj, libAnim::TR_END);
    frames(1); // reaches "Gone" (tagged "end") in the animate phase
    // The animator changes state after the component has looked for this frame, so the removal
    // comes one frame later.
    EXPECT_TRUE(handle);
    frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(AnimHelpersTest, OnAnimActionSwitchesTheObjectOnAndWaitsForTheTag) {
    auto& obj = animatedObject("panel");
    obj.setActive(false);
    int calls = 0;
    libGame::onAnimAction(obj, "Wait", [&] { ++calls; });
    EXPECT_TRUE(obj.activeSelf());
    // The object is now on but rests in the untagged "Idle", so the action keeps waiting.
    frames(1);
    EXPECT_EQ(calls, 0);
    libAnim::setBool(obj, libAnim::BL_ON, true);
    frames(1); // Idle -> Wait
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_EQ(obj.getComponent<Obj_endact>(), nullptr);
}

TEST_F(AnimHelpersTest, EndAnimActionSetsTheTriggerThenWaitsForTheTag) {
    auto& obj = animatedObject("button", 1);
    int calls = 0;
    libGame::endAnimAction(obj, libAnim::TR_HIT, libAnim::TAG_EXIT, [&] { ++calls; });
    // The first frame moves the animator to "Exit"; the second sees the tag and calls back.
    frames(1);
    frames(1);
    EXPECT_EQ(stateOf(obj), "Exit");
    EXPECT_EQ(calls, 1);

    auto& still = animatedObject("still", 1);
    int stillCalls = 0;
    // An empty trigger name sets no trigger, so the object stays in "Wait" and the action for
    // "Exit" does not run.
    libGame::endAnimAction(still, "", libAnim::TAG_EXIT, [&] { ++stillCalls; });
    frames(1);
    frames(1);
    EXPECT_EQ(stateOf(still), "Wait");
    EXPECT_EQ(stillCalls, 0);
}

TEST_F(AnimHelpersTest, WaitActionCallsBackOnceAfterRealTime) {
    int calls = 0;
    engine::Time::setTimeScale(0); // game time stands still; the wait does not
    engine::tween::Tween t = libGame::waitAction(0.5f, [&] { ++calls; });
    // Twenty frames must fall short of the half second and forty must reach it, which holds for a
    // frame step from 12.5 ms to just under 25 ms.
    for (int i = 0; i < 20; ++i)
        frames(1);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 20; ++i)
        frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.isActive());
    // The time scale is shared by the whole process, so it is put back for what runs next.
    engine::Time::setTimeScale(1);

    int cancelled = 0;
    // Killed before its first frame; the twenty frames that follow are longer than its 0.1 s, so a
    // live wait would have called back.
    libGame::waitAction(0.1f, [&] { ++cancelled; }).kill();
    for (int i = 0; i < 20; ++i)
        frames(1);
    EXPECT_EQ(cancelled, 0);
}

} // namespace
