/*
 * Steps an Animator by hand through small controllers and checks which state it is in, how far
 * that state has run and what its clips have written to the transforms. A test builds objects,
 * attaches an Animator, sets parameters and calls frames(); parameter changes move the state
 * machine at the next advance, not when they are set. The first advance shows the default state at
 * time 0, so n frames from the start give n - 1 steps of running time. A transition likewise
 * enters its state at time 0, unless its entry is mirrored. The frame counts below rest on this.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "sample_controllers.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;
using namespace anim_test;

namespace {

// ProcessFixture resets the engine's state before and after each test, so objects made in one test
// need no clean-up there. Within a test nothing is reset, so objects made in a loop stay and keep
// being stepped.
class AnimatorTest : public FrameStepping<ProcessFixture> {
protected:
    static constexpr float kStep = 0.125f; // exact in binary, so times add up exactly

    static std::string stateOf(const Animator& a) { return a.currentState().name; }
};

// "In" lasts 0.5 s, so one step is a quarter of it: frame 1 shows 0, frame 4 shows 0.75 and x =
// -480 + 0.75 * 480 = -120, and frame 5 reaches the exit time of 1.
TEST_F(AnimatorTest, CoverRestsInWaitAtTheEndOfCoverInAndLeavesOnlyOnTEnd) {
    auto& fade = GameObject::create("fade");
    auto& panel = GameObject::create("L", &fade);
    auto& a = fade.addComponent<Animator>(coverController());
    EXPECT_EQ(stateOf(a), "In");

    frames(1, kStep); // the default state is shown at time 0 first
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, -480);
    frames(3, kStep);
    EXPECT_EQ(stateOf(a), "In");
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, -120);
    frames(1, kStep);
    EXPECT_TRUE(a.currentState().hasTag("Wait"));
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, 0); // the last key, not the one before

    // 2.5 s pass here. "Wait" has no exit time, so only the trigger can end it.
    frames(20, kStep);
    EXPECT_EQ(stateOf(a), "Wait");
    a.setTrigger("t_End");
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Out");
    EXPECT_FALSE(a.getBool("t_End"));
    // "Out" was entered at time 0 by the frame above, so four more steps make up its 0.5 s.
    frames(4, kStep);
    EXPECT_TRUE(a.currentState().hasTag("Exit"));
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, -480);
}

// "In" leaves by exit time alone and has no condition on the trigger, so the trigger outlives that
// transition. It is cleared by the one that names it, an advance later, since "Wait" is not
// entered and left in the same advance.
TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesItAndOneTransitionFiresPerAdvance) {
    auto& fade = GameObject::create("fade");
    GameObject::create("L", &fade);
    auto& a = fade.addComponent<Animator>(coverController());
    a.setTrigger("t_End");
    frames(5, kStep); // "In" runs out on the fifth advance
    EXPECT_EQ(stateOf(a), "Wait");
    EXPECT_TRUE(a.getBool("t_End"));
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Out");
    EXPECT_FALSE(a.getBool("t_End"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirOwnState) {
    auto& button = GameObject::create("button");
    auto& a = button.addComponent<Animator>(buttonController());
    frames(1, kStep);
    a.setBool("b_On", true); // both hold; the hit from any state wins
    a.setTrigger("t_Hit");
    frames(1, kStep);
    EXPECT_TRUE(a.currentState().hasTag("Exit"));
    // The y of 0 is what "Off" wrote on the first frame; "On" would have put -5 there.
    EXPECT_EQ(button.transform().localPosition.y, 0); // "On" was never entered

    a.setTrigger("t_Hit"); // already hitting: stays, and its time runs on
    // One step is half of the 0.25 s "Hit", which lands on its middle key, a scale of 1.2. A
    // restart would show 0 and a scale of 1.
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Hit");
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.2f);
    frames(1, kStep); // "Hit" ends lit; the pending hit fires on the next advance
    // The waiting trigger can't re-enter "Hit", so the exit by time is taken instead, and b_On
    // picks "On". Once outside "Hit", the any-state transition is open again.
    EXPECT_EQ(stateOf(a), "On");
    EXPECT_FLOAT_EQ(button.transform().localPosition.y, -5);
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Hit");
    EXPECT_FALSE(a.getBool("t_Hit"));
}

TEST_F(AnimatorTest, AnyStateTransitionToSelfRestartsTheStateWhenAllowed) {
    // The builder returns a pointer to const, so a test that changes a controller edits its own
    // copy. Entry 0 of the transitions is the any-state hit.
    auto c = std::make_shared<AnimatorController>(*buttonController());
    c->transitions[0].canTransitionToSelf = true;
    auto& a = GameObject::create("button").addComponent<Animator>(c);
    a.setTrigger("t_Hit");
    frames(2, kStep);
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.5f);
    a.setTrigger("t_Hit");
    // Without the restart this step would bring "Hit" to its end and, with b_On false, lead to
    // "Off"; so both the name and the time tell the two cases apart.
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Hit");
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0);
}

TEST_F(AnimatorTest, DoorRestsInTaggedStatesAndMovesBetweenThem) {
    auto& car = GameObject::create("car");
    auto& door = GameObject::create("door0", &car);
    auto& a = car.addComponent<Animator>(doorController());
    EXPECT_TRUE(a.currentState().hasTag("Wait_Close"));
    a.setBool("b_Open", true);
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Opening");
    frames(4, kStep);
    EXPECT_TRUE(a.currentState().hasTag("Wait_Open"));
    EXPECT_FLOAT_EQ(door.transform().localPosition.x, -200);
    a.setBool("b_Open", false);
    // The first of these frames enters "Closing" at 0 and the next two run it for 0.25 s of 0.5,
    // so x is halfway from -200 to 0.
    frames(3, kStep);
    EXPECT_EQ(stateOf(a), "Closing");
    EXPECT_FLOAT_EQ(door.transform().localPosition.x, -100);
    frames(2, kStep);
    EXPECT_TRUE(a.currentState().hasTag("Wait_Close"));
    EXPECT_FLOAT_EQ(door.transform().localPosition.x, 0);
}

TEST_F(AnimatorTest, AMirroredTransitionEntersTheReverseClipWhereTheObjectIs) {
    auto c = std::make_shared<AnimatorController>(*doorController());
    // Leads from "Closing" straight to "Opening", a way the stock door lacks: there a closing door
    // has to reach "Closed" first.
    Transition back = go(3, 1, {when("b_Open")});
    back.entry = Transition::Entry::Mirrored;
    c->transitions.insert(c->transitions.begin(), back);
    auto& car = GameObject::create("car");
    auto& door = GameObject::create("door0", &car);
    auto& a = car.addComponent<Animator>(c);
    a.setBool("b_Open", true);
    frames(5, kStep);
    ASSERT_TRUE(a.currentState().hasTag("Wait_Open"));

    a.setBool("b_Open", false);
    frames(2, kStep); // into the closing, a quarter of the way
    ASSERT_EQ(stateOf(a), "Closing");
    EXPECT_FLOAT_EQ(door.transform().localPosition.x, -150);
    a.setBool("b_Open", true);
    // The step first takes "Closing" from 0.25 to 0.5, where x is -100. The mirrored entry then
    // starts "Opening" at 1 - 0.5 = 0.5, where its clip has the same x. An ordinary entry would
    // start at 0 and throw the door back to x = 0.
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Opening");
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(door.transform().localPosition.x, -100) << "the closing got this far; no jump";
    frames(1, kStep);
    EXPECT_FLOAT_EQ(door.transform().localPosition.x, -150);
    frames(2, kStep);
    EXPECT_TRUE(a.currentState().hasTag("Wait_Open"));
    EXPECT_FLOAT_EQ(door.transform().localPosition.x, -200);
}

TEST_F(AnimatorTest, AMirroredEntryFromAStateThatRanOutStartsTheOtherAtItsBeginning) {
    auto c = std::make_shared<AnimatorController>(*coverController());
    // The exit time counts in clip lengths, so 2 lets "In" run on for 1.0 s. Mirroring a
    // normalized time of 2 would give 1 - 2 = -1; the test expects the entry at 0 instead.
    c->transitions = {go(0, 1, {}, 2)};
    c->transitions[0].entry = Transition::Entry::Mirrored;
    c->states[1].clip = c->states[2].clip; // "Wait" plays the slide back
    auto& fade = GameObject::create("fade");
    GameObject::create("L", &fade);
    auto& a = fade.addComponent<Animator>(c);
    frames(9, kStep); // 1.0 s: twice the clip's length
    ASSERT_EQ(stateOf(a), "Wait");
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0);
}

TEST_F(AnimatorTest, IntegerParameterPicksOneOfFourVariants) {
    const struct {
        int pattern;
        // 0, 5 and -1 match no transition's value and have to leave the animator in "Idle".
        const char* state;
    } cases[] = {{0, "Idle"}, {1, "P1"}, {2, "P2"}, {3, "P3"}, {4, "P4"}, {5, "Idle"}, {-1, "Idle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto& item = GameObject::create("item");
        auto& a = item.addComponent<Animator>(patternController());
        a.setInteger("i_Pattern", c.pattern);
        EXPECT_EQ(a.getInteger("i_Pattern"), c.pattern);
        frames(1, kStep);
        EXPECT_EQ(stateOf(a), c.state);
        if (stateOf(a) == "Idle") continue;
        EXPECT_FLOAT_EQ(item.transform().localPosition.x, float(c.pattern));
        // The variant's clip has a single key at 0 but a length of 0.5 s, and it is the length
        // that sets when the exit time is reached.
        frames(4, kStep);
        EXPECT_TRUE(a.currentState().hasTag("end"));
    }
}

TEST_F(AnimatorTest, IntegerConditionModes) {
    const struct {
        Mode mode;
        bool firesFor[3]; // the parameter at 1, 2, 3; the condition compares with 2
    } cases[] = {{Mode::Equals, {false, true, false}},
                 {Mode::NotEqual, {true, false, true}},
                 {Mode::Greater, {false, false, true}},
                 {Mode::Less, {true, false, false}}};
    for (const auto& c : cases) {
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->parameters = {{"i", ParamType::Int, 0}};
        ctrl->states = {state("A"), state("B")};
        ctrl->transitions = {go(0, 1, {when("i", c.mode, 2)})};
        for (int v = 1; v <= 3; ++v) {
            SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " value " << v);
            auto& a = GameObject::create("o").addComponent<Animator>(ctrl);
            a.setInteger("i", v);
            // One frame is enough, as conditions are already tested on the first advance.
            frames(1, kStep);
            EXPECT_EQ(stateOf(a) == "B", c.firesFor[v - 1]);
        }
    }
}

TEST_F(AnimatorTest, ActivationRestartsFromTheDefaultStateWithDefaultParameters) {
    auto& panel = GameObject::create("panel");
    auto& button = GameObject::create("button", &panel);
    auto& a = button.addComponent<Animator>(buttonController());
    a.setBool("b_On", true);
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "On");

    panel.setActive(false);
    EXPECT_EQ(stateOf(a), "On"); // readable while inactive
    frames(3, kStep);
    panel.setActive(true);
    // The state and parameters are reset by the activation itself, before a frame runs, while the
    // transform keeps what "On" last wrote until "Off" is applied.
    EXPECT_EQ(stateOf(a), "Off");
    EXPECT_FALSE(a.getBool("b_On"));
    EXPECT_FLOAT_EQ(button.transform().localPosition.y, -5); // until the next advance
    frames(1, kStep);
    EXPECT_FLOAT_EQ(button.transform().localPosition.y, 0);
}

TEST_F(AnimatorTest, ExitTimeCountsFromTheRestart) {
    auto& fade = GameObject::create("fade");
    auto& panel = GameObject::create("L", &fade);
    auto& a = fade.addComponent<Animator>(coverController());
    // Brings "In" to 0.75. Had that time survived the switch off and on, the next four frames
    // would have reached "Wait"; they show 0.75 again instead.
    frames(4, kStep);
    fade.setActive(false);
    fade.setActive(true);
    frames(4, kStep);
    EXPECT_EQ(stateOf(a), "In");
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, -120);
    frames(1, kStep);
    EXPECT_EQ(stateOf(a), "Wait");
}

TEST_F(AnimatorTest, ChangesOnAnInactiveAnimatorAreDropped) {
    const struct {
        const char* how;
        // Captureless lambdas convert to this plain function pointer. Passing true takes the
        // animator out of play, false brings it back.
        void (*off)(GameObject& parent, GameObject& self, Animator& a, bool off);
    } cases[] = {
        {"own flag", [](GameObject&, GameObject& self, Animator&, bool off) { self.setActive(!off); }},
        {"parent", [](GameObject& parent, GameObject&, Animator&, bool off) { parent.setActive(!off); }},
        {"disabled", [](GameObject&, GameObject&, Animator& a, bool off) { a.setEnabled(!off); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto& parent = GameObject::create("parent");
        auto& self = GameObject::create("button", &parent);
        auto& a = self.addComponent<Animator>(buttonController());
        c.off(parent, self, a, true);
        a.setBool("b_On", true);
        a.setTrigger("t_Hit");
        // Read while still inactive, because activation resets the parameters and could hide a
        // change that had been stored.
        EXPECT_FALSE(a.getBool("b_On"));
        c.off(parent, self, a, false);
        frames(1, kStep);
        EXPECT_EQ(stateOf(a), "Off");
        EXPECT_FALSE(a.getBool("b_On"));
        EXPECT_FALSE(a.getBool("t_Hit"));
    }
}

TEST_F(AnimatorTest, LoopingClipsWrapAndOthersHoldTheirLastKey) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->states = {
            state("Run", "", clip("run", 1, {track("", Property::PositionX, {{0, 0}, {1, 8}})}, loop))};
        auto& o = GameObject::create("o");
        auto& a = o.addComponent<Animator>(ctrl);
        // The clip is 1 s long and moves x from 0 to 8. At 1.25 s the looping one is at 0.25 of
        // its second round, x = 2, and the other holds 8; normalizedTime itself is not wrapped in
        // either case.
        frames(11, kStep); // 1.25 s after the first advance
        EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 1.25f);
        EXPECT_FLOAT_EQ(o.transform().localPosition.x, loop ? 2 : 8);
    }
}

TEST_F(AnimatorTest, StateSpeedScalesItsTime) {
    auto ctrl = std::make_shared<AnimatorController>(*coverController());
    ctrl->states[0].speed = 2;
    auto& fade = GameObject::create("fade");
    GameObject::create("L", &fade);
    auto& a = fade.addComponent<Animator>(ctrl);
    // At double speed a step covers half the clip: 0, 0.5, then 1 on the third frame. At normal
    // speed "In" would only be at 0.5.
    frames(3, kStep);
    EXPECT_EQ(stateOf(a), "Wait");
}

TEST_F(AnimatorTest, ACopyPlaysItsOwnObjectsFromTheDefaultState) {
    auto& fade = GameObject::create("fade");
    GameObject::create("L", &fade);
    auto& a = fade.addComponent<Animator>(coverController());
    frames(3, kStep);
    // The original is at 0.5 here. After one more frame it is at 0.75 with x = -120, while the
    // copy shows its own time 0 on its own "L", x = -480, so neither drives the other's child.
    auto& copy = World::get().instantiate(fade);
    auto* b = copy.getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(stateOf(*b), "In");
    frames(1, kStep);
    EXPECT_FLOAT_EQ(copy.findChild("L")->transform().localPosition.x, -480);
    EXPECT_FLOAT_EQ(fade.findChild("L")->transform().localPosition.x, -120);
    EXPECT_EQ(stateOf(a), "In");
}

} // namespace
