/*
 * Feeds finger, back-key and keyboard events to the input state between frames and checks what the
 * following frames show. Events wait until Input::beginFrame, after which touches, their phases
 * and key presses are read for that frame. A finger's down and up in one gap are spread over two
 * frames, while its moves are merged. Input is static and shared by the tests, so a fixture resets
 * it before and after; the repeat timing is tried on separate KeyRepeat objects with the times
 * handed in, so no test waits on a clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }

    // The phases of this frame, by finger.
    static std::vector<std::pair<int, TouchPhase>> frame() {
        // Steps to the next frame first, so a call of this helper uses up one frame, also where
        // its result is dropped.
        Input::beginFrame();
        std::vector<std::pair<int, TouchPhase>> out;
        for (int i = 0; i < Input::touchCount(); ++i)
            out.emplace_back(Input::getTouch(i).fingerId, Input::getTouch(i).phase);
        return out;
    }
    using Phases = std::vector<std::pair<int, TouchPhase>>;
};

TEST_F(InputTest, AQuickTapStillShowsBeganThenEnded) {
    Input::fingerDown(0, {10, 20});
    Input::fingerUp(0, {10, 20});
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Began}}));
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Ended}}));
    EXPECT_EQ(frame(), Phases{});
}

TEST_F(InputTest, MovedOnlyWhenThePositionChanged) {
    Input::fingerDown(0, {10, 20});
    frame();
    Input::fingerMove(0, {10, 20});
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Stationary}}));
    Input::fingerMove(0, {15, 18});
    // The two moves merge into one: the phase is Moved once, and the delta spans the frame, (16,
    // 25) - (10, 20) = (6, 5).
    Input::fingerMove(0, {16, 25});
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Moved}}));
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{16, 25}));
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{6, 5}));
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Stationary}}));
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{}));
}

TEST_F(InputTest, UpThenDownOfOneFingerInOneGapKeepsBothTouches) {
    Input::fingerDown(0, {1, 1});
    frame();
    // The up at (2, 2) and the down at (50, 50) belong to two touches, so the new one waits a
    // frame; merged, the finger would seem to have slid there.
    Input::fingerUp(0, {2, 2});
    Input::fingerDown(0, {50, 50});
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Ended}}));
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{2, 2}));
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Began}}));
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{50, 50}));
}

TEST_F(InputTest, SeveralFingersAreSeveralTouches) {
    Input::fingerDown(0, {1, 1});
    Input::fingerDown(1, {2, 2});
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
    Input::fingerUp(1, {2, 2});
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Stationary}, {1, TouchPhase::Ended}}));
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Stationary}}));
}

TEST_F(InputTest, CancelEndsEveryFingerIncludingOneJustDown) {
    Input::fingerDown(0, {1, 1});
    frame();
    Input::fingerDown(1, {2, 2});
    // Finger 1's down has not been shown yet, so its cancel waits behind it for a frame.
    Input::cancelAll();
    EXPECT_EQ(frame(), (Phases{{0, TouchPhase::Canceled}, {1, TouchPhase::Began}}));
    EXPECT_EQ(frame(), (Phases{{1, TouchPhase::Canceled}}));
    EXPECT_EQ(frame(), Phases{});
}

TEST_F(InputTest, StrayEventsOfUnknownFingersAreIgnored) {
    Input::fingerMove(3, {1, 1});
    Input::fingerUp(4, {1, 1});
    EXPECT_EQ(frame(), Phases{});
    EXPECT_EQ(Input::getTouch(0).fingerId, 0); // out of range: an empty touch, no crash
}

TEST_F(InputTest, AWildBurstOfFingersIsCapped) {
    for (int f = 0; f < 100; ++f)
        Input::fingerDown(f, {float(f), 0});
    const Phases p = frame();
    // The exact cap is left open: ten fingers must fit, a hundred must not.
    EXPECT_GE(p.size(), 10u);
    EXPECT_LT(p.size(), 100u);
}

TEST_F(InputTest, TheBackKeyIsDownForOneFrame) {
    Input::pressBack();
    // Like the finger events, the key is taken up by the next beginFrame, hence not down yet.
    EXPECT_FALSE(Input::backKeyDown());
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    frame();
    EXPECT_FALSE(Input::backKeyDown());
}

// ---- keys ----

using Names = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60;

// The frame times at which a key pressed while held from 0 to `seconds`.
std::vector<double> pressTimesWhileHeld(double seconds) {
    KeyRepeat keys;
    keys.down("B");
    std::vector<double> times;
    // Multiplying rather than adding up kFrame keeps rounding from building up over the frames.
    for (int f = 0; f * kFrame < seconds; ++f)
        if (!keys.frame(f * kFrame).empty()) times.push_back(f * kFrame);
    return times;
}

TEST(KeyRepeatTest, AHeldKeyPressesAtOnceThenEveryThreeTenthsNeverFaster) {
    const std::vector<double> times = pressTimesWhileHeld(1.0);
    ASSERT_EQ(times.size(), 4u); // 0, 0.3, 0.6, 0.9
    EXPECT_EQ(times[0], 0);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Presses fall on frame times, so one may come up to a frame late; 1e-6 takes up the
        // rounding.
        EXPECT_GE(times[i] - times[i - 1], KeyRepeat::kRepeatSeconds - 1e-6);
        EXPECT_LT(times[i] - times[i - 1], KeyRepeat::kRepeatSeconds + kFrame);
    }
}

TEST(KeyRepeatTest, AKeyIsHeldFromTheFrameItWentDownUntilTheFrameOfItsUp) {
    KeyRepeat keys;
    keys.down("Space");
    keys.frame(0);
    EXPECT_TRUE(keys.held("Space"));
    EXPECT_FALSE(keys.held("B"));
    keys.frame(kFrame);
    EXPECT_TRUE(keys.held("Space")) << "between its repeats too";
    keys.up("Space");
    keys.frame(2 * kFrame);
    EXPECT_FALSE(keys.held("Space"));

    keys.down("Space"); // down and up between two frames: a press, never held
    keys.up("Space");
    // This is 0.05 s after the press at 0, well inside the repeat wait: a fresh press does not
    // wait for it.
    EXPECT_EQ(keys.frame(3 * kFrame), Names{"Space"});
    EXPECT_FALSE(keys.held("Space"));
}

TEST(KeyRepeatTest, APressBetweenTwoFramesCountsOnceAndALostUpMakesNoSecondPress) {
    KeyRepeat keys;
    keys.down("4");
    keys.up("4");
    keys.down("4");
    keys.up("4");
    EXPECT_EQ(keys.frame(0), Names{"4"});
    EXPECT_EQ(keys.frame(kFrame), Names{});

    keys.down("5");
    EXPECT_EQ(keys.frame(1), Names{"5"});
    keys.down("5"); // its up never came
    // The second down counts as the same hold, and 1/60 s is too soon for its repeat.
    EXPECT_EQ(keys.frame(1 + kFrame), Names{});
}

TEST(KeyRepeatTest, AFreshTapPressesAtOnceEvenRightAfterTheLastPress) {
    KeyRepeat keys;
    keys.down("Space");
    EXPECT_EQ(keys.frame(0), Names{"Space"});
    keys.up("Space");
    EXPECT_EQ(keys.frame(kFrame), Names{});
    keys.down("Space");
    EXPECT_EQ(keys.frame(2 * kFrame), Names{"Space"});
}

TEST(KeyRepeatTest, KeysPressInTheOrderTheyWentDownAndRepeatEachOnItsOwn) {
    KeyRepeat keys;
    keys.down("R");
    keys.down("1");
    EXPECT_EQ(keys.frame(0), (Names{"R", "1"}));
    keys.down("A");
    EXPECT_EQ(keys.frame(0.1), Names{"A"});
    keys.up("1");
    // Due at 0.3 are R and 1, both pressed at 0, but 1 is up; A, pressed at 0.1, is due at 0.4.
    EXPECT_EQ(keys.frame(0.3), Names{"R"});
    EXPECT_EQ(keys.frame(0.4), Names{"A"});
    keys.releaseAll();
    EXPECT_EQ(keys.frame(1.0), Names{});
    EXPECT_EQ(keys.frame(2.0), Names{});
}

TEST_F(InputTest, KeyPressesLastOneFrameAndLosingFocusReleasesTheKeys) {
    Input::keyDown("B");
    Input::beginFrame();
    EXPECT_EQ(Input::keyPresses(), Names{"B"});
    Input::beginFrame();
    EXPECT_EQ(Input::keyPresses(), Names{});
    // B's up never came; cancelAll drops the hold, and without it the next down would be taken for
    // the same one and give no press.
    Input::cancelAll();
    Input::keyDown("B"); // a new press after focus came back
    Input::beginFrame();
    EXPECT_EQ(Input::keyPresses(), Names{"B"});
}

} // namespace
} // namespace engine
