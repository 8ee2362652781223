/*
 * Checks what happens with controllers that are faulty, missing or used with the wrong parameters.
 * Faults are looked for in two ways: problems() is read directly from altered copies of the cover
 * controller, and an Animator is given broken data while a log listener collects its warnings.
 * Playing must go on in each case, with unusable transitions skipped and bad parameter calls
 * ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sample_controllers.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;
using namespace anim_test;

namespace {

class ControllerTest : public ProcessFixture {
protected:
    void SetUp() override {
        // The tests below provoke warnings on purpose, so they are kept off the console and reach
        // the listener.
        log::setStderrEnabled(false);
        log::addListener([this](LogLevel level, const std::string& msg) {
            if (level == LogLevel::Warning) warnings.push_back(msg);
        });
    }
    // Messages in the order they were logged, warnings only. A test clears it to tell setup from
    // playing.
    std::vector<std::string> warnings;

private:
};

TEST_F(ControllerTest, TheSampleControllersAreSound) {
    for (const auto& c : {coverController(), buttonController(), doorController(), patternController()}) {
        SCOPED_TRACE(c->name);
        EXPECT_TRUE(c->problems().empty());
    }
}

TEST_F(ControllerTest, ProblemsNameWhatIsBroken) {
    const struct {
        const char* what;
        // Each case breaks one thing. The cover controller has states 0 to 3, so the indexes 7, 9
        // and 4 used below point at nothing.
        void (*breakIt)(AnimatorController&);
        const char* says;
    } cases[] = {
        {"default", [](AnimatorController& c) { c.defaultState = 7; }, "default state 7"},
        {"target", [](AnimatorController& c) { c.transitions[1].to = 9; }, "transition 1 leads"},
        {"source", [](AnimatorController& c) { c.transitions[0].from = 4; }, "transition 0 starts"},
        {"parameter", [](AnimatorController& c) { c.transitions[2].conditions = {when("t_Nope")}; },
         "unknown parameter \"t_Nope\""},
        {"empty", [](AnimatorController& c) { c.states.clear(); }, "no states"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh copy per case, so that faults do not pile up and the first problem is the one
        // just made.
        AnimatorController c = *coverController();
        k.breakIt(c);
        const auto problems = c.problems();
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(k.says), std::string::npos) << problems.front();
    }
}

TEST_F(ControllerTest, BrokenDataIsReportedOnceAndSkippedWhilePlaying) {
    auto c = std::make_shared<AnimatorController>(*coverController());
    c->name = "broken";
    c->defaultState = 7;
    c->transitions[0].to = 9; // In's exit leads nowhere
    c->transitions.push_back(go(0, 3, {when("t_Nope")}));
    auto& fade = GameObject::create("fade");
    auto& a = fade.addComponent<Animator>(c);
    // One warning for each of the three faults above, logged before any frame has run.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("animator on fade: controller \"broken\""), std::string::npos);

    warnings.clear();
    // Ten frames go well past the exit at 0.5 s, so the broken exit comes due many times without
    // being taken or reported again.
    for (int i = 0; i < 10; ++i)
        World::get().frame(0.125f);
    EXPECT_EQ(a.currentState().name, "In"); // the first state stands in for the default
    // The clip keys "L", which this object lacks: said once when the state starts.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"L\""), std::string::npos);
}

TEST_F(ControllerTest, UnknownOrMistypedParametersChangeNothing) {
    auto& a = GameObject::create("button").addComponent<Animator>(buttonController());
    a.setBool("b_Nope", true);
    a.setBool("t_Hit", true); // a trigger, not a bool
    a.setInteger("b_On", 3);  // a bool, not an int
    a.setTrigger("b_On");
    // One warning for each refused call: an unknown name, then three of the wrong type.
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_FALSE(a.getBool("b_On"));
    EXPECT_FALSE(a.getBool("t_Hit"));
    // Reading an unknown parameter gives false or 0.
    EXPECT_FALSE(a.getBool("b_Nope"));
    EXPECT_EQ(a.getInteger("b_Nope"), 0);
}

TEST_F(ControllerTest, AnAnimatorWithoutAControllerIsInert) {
    auto& o = GameObject::create("o");
    auto& a = o.addComponent<Animator>();
    a.setBool("b_On", true);
    World::get().frame(0.125f);
    // currentState() can be called without a controller and yields an empty state.
    EXPECT_EQ(a.currentState().name, "");
    a.setController(buttonController());
    // Setting a controller enters its default state at once, without a frame.
    EXPECT_EQ(a.currentState().name, "Off");
    a.setController(nullptr);
    EXPECT_FALSE(a.currentState().hasTag("Exit"));
}

} // namespace
