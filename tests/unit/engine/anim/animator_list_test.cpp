/*
 * Checks which animators the world's AnimatorList holds, in what order they advance within a
 * frame, and what happens when one animation changes the list while it is being advanced. The
 * tests build small object trees, give them one-state controllers or the shared cover controller,
 * step whole frames, then read the list's size, transforms and state times. Animators act on each
 * other only through the scene: a track finds a child by path and writes its position or active
 * flag.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorList.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sample_controllers.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;
using namespace anim_test;

namespace {

class AnimatorListTest : public FrameStepping<ProcessFixture> {
protected:
    // A power of two, so sums and halves of steps are exact in binary.
    static constexpr float kStep = 0.125f;
    static AnimatorList& list() { return World::get().extension<AnimatorList>(); }

    /// Holds the object's x at `x`, keyed on `path`.
    static ControllerPtr holdX(const std::string& path, float x) {
        // The clip has length 0 and a single key, so the same x is written at each advance. An
        // empty path means the animator's own object.
        auto c = std::make_shared<AnimatorController>();
        c->states = {state("Hold", "", clip("hold", 0, {track(path, Property::PositionX, {{0, x}})}))};
        return c;
    }
    static ControllerPtr keyActive(const std::string& path, float value) {
        auto c = std::make_shared<AnimatorController>();
        c->states = {state("Set", "", clip("set", 0, {track(path, Property::Active, {{0, value}})}))};
        return c;
    }
};

TEST_F(AnimatorListTest, OnlyEnabledAnimatorsOnActiveObjectsAreListed) {
    auto& a = GameObject::create("a");
    auto& b = GameObject::create("b");
    auto& c = GameObject::create("c");
    for (GameObject* o : {&a, &b, &c})
        o->addComponent<Animator>(coverController());
    // From 3, switching a off and disabling b's animator leaves c alone. Destroying c empties the
    // list once a frame has run, and a returns on activation while b stays disabled.
    EXPECT_EQ(list().size(), 3u);
    a.setActive(false);
    b.getComponent<Animator>()->setEnabled(false);
    EXPECT_EQ(list().size(), 1u);
    destroy(c);
    frames(1, kStep);
    EXPECT_EQ(list().size(), 0u);
    a.setActive(true);
    EXPECT_EQ(list().size(), 1u);
}

TEST_F(AnimatorListTest, AdvancesInCreationOrderNotInOrderOfEnabling) {
    // Both key the child's x; the one advanced last wins.
    auto& parent = GameObject::create("parent");
    auto& child = GameObject::create("child", &parent);
    auto& first = parent.addComponent<Animator>(holdX("child", 1));
    child.addComponent<Animator>(holdX("", 2));
    // If enabling appended to the list, first would now advance last and x would end at 1.
    first.setEnabled(false);
    first.setEnabled(true);
    frames(1, kStep);
    EXPECT_FLOAT_EQ(child.transform().localPosition.x, 2);
}

TEST_F(AnimatorListTest, AdvancesWithScaledGameTime) {
    auto& fade = GameObject::create("fade");
    GameObject::create("L", &fade);
    auto& a = fade.addComponent<Animator>(coverController());
    // This frame only starts the state at time 0. The next two add 2 * 0.125 * 0.5 = 0.125 s, a
    // quarter of the state.
    frames(1, kStep);
    Time::setTimeScale(0.5f);
    frames(2, kStep);
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.25f);
    Time::setTimeScale(0);
    frames(5, kStep);
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.25f);
}

TEST_F(AnimatorListTest, AnimationMaySwitchItsOwnObjectOffAndAnotherAnimatedObjectOn) {
    auto& self = GameObject::create("self");
    self.addComponent<Animator>(keyActive("", 0));
    auto& holder = GameObject::create("holder");
    auto& shown = GameObject::create("shown", &holder);
    auto& panel = GameObject::create("L", &shown);
    // Switched off before cover is added, so cover enters the list only when holder's animation
    // activates shown.
    shown.setActive(false);
    auto& cover = shown.addComponent<Animator>(coverController());
    // Made after `cover`, so it advances after it and switches it on mid-phase.
    holder.addComponent<Animator>(keyActive("shown", 1));

    frames(1, kStep);
    EXPECT_FALSE(self.activeSelf());
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(list().size(), 2u);                          // holder and cover
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, 0); // not yet advanced
    frames(1, kStep);
    EXPECT_FLOAT_EQ(panel.transform().localPosition.x, -480);
    EXPECT_FLOAT_EQ(cover.currentState().normalizedTime, 0);
}

TEST_F(AnimatorListTest, AnAnimatorDestroyedByAnEarlierOneInTheSamePhaseIsSkipped) {
    struct Trap : Component {
        Ref<GameObject> victim;
        void onEnable() override {
            // Runs inside holder's advance, so doomed is gone before its own animator's turn in
            // that phase.
            if (victim) destroyImmediate(*victim);
        }
    };
    auto& holder = GameObject::create("holder");
    auto& trap = GameObject::create("trap", &holder);
    trap.setActive(false);
    holder.addComponent<Animator>(keyActive("trap", 1));
    auto& doomed = GameObject::create("doomed");
    GameObject::create("L", &doomed);
    doomed.addComponent<Animator>(coverController());
    trap.addComponent<Trap>().victim = doomed;

    frames(1, kStep);
    EXPECT_TRUE(trap.activeSelf());
    EXPECT_EQ(World::get().findByName("doomed"), nullptr);
    frames(1, kStep);
    // Only holder's animator is left, since trap carries none.
    EXPECT_EQ(list().size(), 1u);
}

} // namespace
