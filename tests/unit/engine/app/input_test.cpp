#include <gtest/gtest.h>

#include "engine/app/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }

    // The phases of this frame, by finger.
    static std::vector<std::pair<int, TouchPhase>> frame() {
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
    EXPECT_GE(p.size(), 10u);
    EXPECT_LT(p.size(), 100u);
}

TEST_F(InputTest, TheBackKeyIsDownForOneFrame) {
    Input::pressBack();
    EXPECT_FALSE(Input::backKeyDown());
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    frame();
    EXPECT_FALSE(Input::backKeyDown());
}

} // namespace
} // namespace engine
