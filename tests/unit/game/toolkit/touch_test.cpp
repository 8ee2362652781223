// Touches read through libTouch in its four conventions.
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "engine/app/DesignSpace.h"
#include "engine/app/Input.h"
#include "engine/ui/Collider.h"
#include "game/toolkit/libTouch.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {

using Phase = libTouch::tpPhase;

class TouchTest : public GameProcessFixture {
protected:
    // On this screen one pixel is one canvas unit and the design space begins 88 units left of its
    // 960 columns.
    void SetUp() override { launchOnScreen(1136, 640); }

    // beginFrame follows the event so that the press belongs to the frame the test then reads.
    static void down(engine::Vec2 p) {
        engine::Input::fingerDown(0, p);
        engine::Input::beginFrame();
    }
};

// One touch in each convention: screen pixels with y up from the bottom-left corner, design units
// with y down, and two forms measured from the middle with y up.
struct PositionCase {
    engine::Vec2 screen;
    engine::Vec3 design, centred, fromCentre;
};

TEST_F(TouchTest, PositionsOnAWideScreenWithoutInsets) {
    const PositionCase cases[] = {
        {{568, 320}, {480, 320, 0}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0}, {-88, 640, 0}, {-568, -320, 0}, {-568, -320, 0}},
        {{1136, 640}, {1048, 0, 0}, {568, 320, 0}, {568, 320, 0}},
    };
    for (const PositionCase& c : cases) {
        // Finger 0 is still down from the previous case, so the input is cleared before it is
        // pressed again.
        engine::Input::reset();
        down(c.screen);
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        EXPECT_EQ(libTouch::GetPosition(0), (engine::Vec3{c.screen.x, c.screen.y, 0}));
        EXPECT_EQ(libTouch::GetPositionEx(0), c.design);
        EXPECT_EQ(libTouch::GetPositionU(0), c.centred);
        EXPECT_EQ(libTouch::GetPosition23(0), c.fromCentre);
    }
}

// On screens narrower than 3:2 the canvas is 960 units wide and taller than 640,
// so a pixel is more than a unit: 4:3 (2048 x 1536 runs at 853 x 640, a canvas of
// 960 x 720) and 5:4 (1280 x 1024 at 800 x 640, a canvas of 960 x 768). An odd
// width keeps the half pixel its whole-pixel pad rounds away, as on wide screens.
TEST_F(TouchTest, PositionsOnNarrowScreensAreCanvasUnits) {
    struct Case {
        int w, h;
        PositionCase c;
    };
    // At 800 wide a pixel is 960 / 800 = 1.2 units, so the corner lies 400 * 1.2 = 480 and 320 *
    // 1.2 = 384 from the middle, and the design y there is 320 + 384 = 704. At 853 the two centred
    // forms differ by one pixel: GetPositionU uses the pad of 53 and measures 480 - 53 = 427
    // pixels, or 480.56 units, while GetPosition23 halves 853 to 426, or 479.44 units.
    const Case cases[] = {
        {800, 640, {{400, 320}, {480, 320, 0}, {0, 0, 0}, {0, 0, 0}}},
        {800, 640, {{0, 0}, {0, 704, 0}, {-480, -384, 0}, {-480, -384, 0}}},
        {800, 640, {{800, 640}, {960, -64, 0}, {480, 384, 0}, {480, 384, 0}}},
        {853,
         640,
         {{0, 0}, {-0.5627f, 680.1407f, 0}, {-480.5627f, -360.1407f, 0}, {-479.4373f, -360.1407f, 0}}},
        {853,
         640,
         {{853, 640}, {959.4373f, -40.1407f, 0}, {479.4373f, 360.1407f, 0}, {480.5627f, 360.1407f, 0}}},
    };
    // The expected values are rounded to four decimals, so x and y get a tolerance; z must match
    // exactly.
    auto near = [](engine::Vec3 got, engine::Vec3 want) {
        return std::abs(got.x - want.x) < 0.01f && std::abs(got.y - want.y) < 0.01f && got.z == want.z;
    };
    for (const Case& k : cases) {
        launchOnScreen(k.w, k.h);
        engine::Input::reset();
        down(k.c.screen);
        SCOPED_TRACE(testing::Message()
                     << k.w << "x" << k.h << " at " << k.c.screen.x << "," << k.c.screen.y);
        EXPECT_PRED2(near, libTouch::GetPositionEx(0), k.c.design);
        EXPECT_PRED2(near, libTouch::GetPositionU(0), k.c.centred);
        EXPECT_PRED2(near, libTouch::GetPosition23(0), k.c.fromCentre);
    }
}

// What is drawn at a canvas point is where a finger on it reads, on every shape of
// screen; on 3:2 and wider screens exactly.
TEST_F(TouchTest, AFingerOnADrawnPointReadsThatPoint) {
    // The tolerance is in canvas units. On the 853 screen half a pixel is 0.5 * 960 / 853 = 0.56
    // units, which 0.6 covers.
    struct Screen {
        int w, h;
        float tolerance;
    };
    // These points lie within 480 units of the middle sideways and 320 vertically, so they are
    // visible on each of the screens.
    const engine::Vec2 points[] = {{250, -262}, {-110, -230}, {-470, 300}, {0, 0}};
    for (const Screen& sc : {Screen{1136, 640, 0}, Screen{960, 640, 0}, Screen{1386, 640, 0},
                             Screen{853, 640, 0.6f}, Screen{800, 640, 0}}) {
        launchOnScreen(sc.w, sc.h);
        for (const engine::Vec2 world : points) {
            engine::Input::reset();
            // The camera's own mapping places the finger, so drawing and touch reading are checked
            // against each other, not against fixed numbers.
            down(engine::ui::Camera::worldToScreen(world));
            SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << " at " << world.x << "," << world.y);
            const engine::Vec3 u = libTouch::GetPositionU(0);
            EXPECT_NEAR(u.x, world.x, sc.tolerance + 1e-3f);
            EXPECT_NEAR(u.y, world.y, sc.tolerance + 1e-3f);
            const engine::Vec2 design = engine::design::fromWorld(world);
            // The box reaches 5 units to each side of the point, so the half-pixel error on the
            // 853 screen cannot push the finger out of it.
            EXPECT_TRUE(libTouch::touchCheck(CRect(design.x - 5, design.y - 5, 10, 10), 0));
            EXPECT_TRUE(libTouch::touchCheckU(CRect(world.x - 5, world.y - 5, 10, 10), 0));
        }
    }
}

// The safe width is 1136 - 2 * 60 = 1016, which makes the left pad (960 - 1016) / 2 = -28.
// GetPosition23 ignores the safe area and still measures half the full width, 568.
TEST_F(TouchTest, TheLeftPadFollowsTheSafeAreaNotTheScreenEdge) {
    launchOnScreen(1136, 640, {60, 0, 1076, 640});
    ASSERT_EQ(libGame::safe_width, 1016);
    down({0, 320});
    EXPECT_EQ(libTouch::GetPositionEx(0).x, -28);
    EXPECT_EQ(libTouch::GetPosition23(0).x, -568);
}

TEST_F(TouchTest, RectangleTestsAreHalfOpen) {
    // Design (100, 100) and (150, 120) on this screen.
    down({188, 540});
    EXPECT_TRUE(libTouch::touchCheck(CRect(100, 100, 50, 50), 0));
    // The design x is now 238 - 88 = 150, exactly the right edge of the box, while y = 120 stays
    // inside. The left and top edges belong to a box, the right and bottom ones do not.
    engine::Input::fingerMove(0, {238, 520});
    engine::Input::beginFrame();
    EXPECT_FALSE(libTouch::touchCheck(CRect(100, 100, 50, 50), 0));
    // Centred (0, 0) is inside a box anchored at its bottom-left corner (-10, -10).
    engine::Input::fingerMove(0, {568, 320});
    engine::Input::beginFrame();
    EXPECT_TRUE(libTouch::touchCheckU(CRect(-10, -10, 20, 20), 0));
    // This box ends at (0, 0), so the finger on that corner is outside.
    EXPECT_FALSE(libTouch::touchCheckU(CRect(-20, -20, 20, 20), 0));
}

TEST_F(TouchTest, NoFingerReadsAsNoTouchAtTheZeroPosition) {
    engine::Input::beginFrame();
    EXPECT_EQ(libTouch::touchCount(), 0);
    EXPECT_EQ(libTouch::GetPhase(0), Phase::None);
    EXPECT_FALSE(libTouch::touchDown(0));
    EXPECT_FALSE(libTouch::touchOn(0));
    EXPECT_FALSE(libTouch::touchUp(0));
    EXPECT_EQ(libTouch::GetPosition(3), (engine::Vec3{}));
    EXPECT_EQ(libTouch::GetDeltaPosition(0), (engine::Vec3{}));
    // The conversion is applied to the zero position as well, so without a finger the result is
    // the screen's bottom-left corner, not zero. Callers must check the phase or the count before
    // using a converted position.
    EXPECT_EQ(libTouch::GetPositionEx(0), (engine::Vec3{-88, 640, 0}));
}

TEST_F(TouchTest, ANegativeIndexIsLoggedAndReadsAsNoTouch) {
    down({10, 10});
    // The capture starts after the press, so an error found here comes from the query with the
    // negative index.
    LogCapture logs;
    EXPECT_EQ(libTouch::GetPhase(-1), Phase::None);
    EXPECT_TRUE(logs.any(engine::LogLevel::Error));
}

TEST_F(TouchTest, PhasesOfAPressFromDownToLift) {
    down({100, 100});
    EXPECT_TRUE(libTouch::touchDown(0));
    // The frame of the press counts as down only; touchOn starts with the next frame, whether the
    // finger rests or moves.
    EXPECT_FALSE(libTouch::touchOn(0));

    engine::Input::beginFrame();
    EXPECT_EQ(libTouch::GetPhase(0), Phase::Stationary);
    EXPECT_TRUE(libTouch::touchOn(0));

    engine::Input::fingerMove(0, {110, 95});
    engine::Input::beginFrame();
    EXPECT_EQ(libTouch::GetPhase(0), Phase::Moved);
    EXPECT_TRUE(libTouch::touchOn(0));
    // The change is measured from the previous position: 110 - 100 and 95 - 100.
    EXPECT_EQ(libTouch::GetDeltaPosition(0), (engine::Vec3{10, -5, 0}));

    // The lift may happen at a new place, and that place is what the frame of the lift reports.
    engine::Input::fingerUp(0, {120, 90});
    engine::Input::beginFrame();
    EXPECT_TRUE(libTouch::touchUp(0));
    EXPECT_FALSE(libTouch::touchOn(0));
    EXPECT_EQ(libTouch::GetPosition(0), (engine::Vec3{120, 90, 0}));

    // The lift lasts a single frame; code that skips it finds no touch at all afterwards.
    engine::Input::beginFrame();
    EXPECT_FALSE(libTouch::touchUp(0));
    EXPECT_EQ(libTouch::GetPhase(0), Phase::None);
}

// Code that waits for touchUp to finish a press gets none after a cancel and has to look at the
// phase itself.
TEST_F(TouchTest, ACancelledPressIsNeitherDownOnNorUp) {
    down({100, 100});
    engine::Input::cancelAll();
    engine::Input::beginFrame();
    EXPECT_EQ(libTouch::GetPhase(0), Phase::Canceled);
    EXPECT_FALSE(libTouch::touchDown(0));
    EXPECT_FALSE(libTouch::touchOn(0));
    EXPECT_FALSE(libTouch::touchUp(0));
}

TEST_F(TouchTest, SeveralFingersAreSeveralIndices) {
    // Both presses arrive before one beginFrame, so they appear together in the same frame, each
    // under its own index.
    engine::Input::fingerDown(0, {10, 10});
    engine::Input::fingerDown(1, {20, 20});
    engine::Input::beginFrame();
    EXPECT_EQ(libTouch::touchCount(), 2);
    EXPECT_TRUE(libTouch::touchDown(1));
    EXPECT_EQ(libTouch::GetPosition(1), (engine::Vec3{20, 20, 0}));
}

} // namespace
