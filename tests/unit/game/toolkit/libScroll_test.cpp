// The drag-to-scroll controller, driven frame by frame by finger 0 as a player's
// hand would: down, drag, lift, then the glide or the snap in the frames after.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "engine/app/Input.h"
#include "game/toolkit/libScroll.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {

using engine::Input;

// On a 960 x 640 screen design x is screen x and design y is 640 - screen y.
engine::Vec2 screen(float x, float y) { return {x, 640 - y}; }

// The touch area: design (280, 220) to (680, 420), given by its centre.
const CRect kArea(480, 320, 400, 200);
constexpr float kY = 320; // every gesture runs along this line, inside the area

class ScrollTest : public GameProcessFixture {
protected:
    void SetUp() override { launchOnScreen(960, 640); }

    // Each starts the next frame with that event of finger 0.
    static void down(float x, float y = kY) {
        Input::fingerDown(0, screen(x, y));
        Input::beginFrame();
    }
    static void moveTo(float x, float y = kY) {
        Input::fingerMove(0, screen(x, y));
        Input::beginFrame();
    }
    static void up(float x, float y = kY) {
        Input::fingerUp(0, screen(x, y));
        Input::beginFrame();
    }
    static void quiet() { Input::beginFrame(); }
    // Two frames of `s`: finger 0 down at `from`, then one drag step to (to, y).
    static void drag(libScroll& s, float from, float to, float y = kY) {
        down(from);
        s.loop(true);
        moveTo(to, y);
        s.loop(true);
    }

    static std::shared_ptr<CPoint> extent(float x, float y = 640) { return std::make_shared<CPoint>(x, y); }
    static std::shared_ptr<CPoint> pages(float x, float y = 0) { return std::make_shared<CPoint>(x, y); }
};

// One gesture along x: down at x0, one drag step to x1, lift at x2. `offsets` are the
// offsets from the release frame on (frame 1); loop() answers true in frame restFrame
// only (0: never), and the offset then stays at restOffset. Pages are along x only.
struct GestureCase {
    std::optional<float> page;
    float extent, start;
    float x0, x1, x2;
    float afterDrag;
    std::vector<float> offsets;
    int restFrame;
    float restOffset;
};

TEST_F(ScrollTest, AGestureGlidesOrSnapsAndRestsInTheFrameItStops) {
    const auto noPage = std::nullopt;
    const GestureCase cases[] = {
        // 0 free: the last drag step 10 (10.5 truncated) beats the release step 2; it
        //   decays by one a frame, the first step in the release frame
        {noPage, 1000, 0, 500, 489.5f, 487, -10, {-19, -27, -34, -40, -45, -49, -52, -54, -55, -55}, 10, -55},
        // 1 free: a release step of -50 glides at the cap of 32
        {noPage, 1000, 0, 500, 498, 448, -2, {-33, -63, -92}, 32, -498},
        // 2 free: and of +50 at the cap of 32 the other way
        {noPage, 1000, -998, 500, 502, 552, -996, {-965, -935}, 32, -500},
        // 3 free: a glide stops at the end of the extent
        {noPage, 1000, -990, 500, 498, 448, -992, {-1000}, 1, -1000},
        // 4 free: a drag step past 0 leaves the offset at 0
        {noPage, 1000, -5, 500, 520, 520, 0, {0}, 1, 0},
        // 5 free: a glide that lands on 0 rests there at once
        {noPage, 1000, -10, 500, 504, 504, -6, {-3, -1, 0}, 3, 0},
        // 6 free: a tap leaves nothing moving
        {noPage, 1000, -40, 500, 500, 500, -40, {-40, -40}, 0, -40},
        // 7 page: slow release at -250 is not below half a page: on to -300 at 8 a frame
        {100.f, 1000, -250, 500, 500, 501, -250, {-258, -266, -274, -282, -290, -298, -300}, 7, -300},
        // 8 page: slow release (4 is no flick) at -230: back to -200 at 8 a frame
        {100.f, 1000, -230, 500, 500, 496, -230, {-222, -214, -206, -200}, 4, -200},
        // 9 page: a flick of -6 at -180 stops on -200 in the release frame
        {100.f, 1000, -180, 500, 500, 494, -180, {-200}, 1, -200},
        // 10 page: a flick of +5 at -180 snaps to -100 at 32 a frame
        {100.f, 1000, -180, 500, 500, 505, -180, {-148, -116, -100}, 3, -100},
        // 11 page: a flick toward the end at the end of the extent does not move
        {100.f, 400, -400, 500, 500, 494, -400, {-400, -400}, 0, -400},
        // 12 page: an axis whose page is below 1 does not move
        {0.5f, 1000, -180, 500, 500, 494, -180, {-180, -180}, 0, -180},
    };
    int row = 0;
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row++);
        Input::reset();
        std::shared_ptr<CPoint> page = c.page ? pages(*c.page) : nullptr;
        libScroll scroll(kArea, extent(c.extent), CPoint(c.start, 0), page);
        const CPoint& pos = scroll.getPos(); // the offset itself: it follows every frame

        down(c.x0);
        EXPECT_FALSE(scroll.loop(true));
        moveTo(c.x1);
        EXPECT_FALSE(scroll.loop(true));
        EXPECT_EQ(pos.x, c.afterDrag);

        up(c.x2);
        const int frames = c.restFrame ? c.restFrame + 3 : 40;
        for (int f = 1; f <= frames; ++f) {
            if (f > 1) quiet();
            SCOPED_TRACE(testing::Message() << "frame " << f);
            EXPECT_EQ(scroll.loop(true), f == c.restFrame);
            if (f <= int(c.offsets.size())) {
                EXPECT_EQ(pos.x, c.offsets[std::size_t(f - 1)]);
            }
        }
        EXPECT_EQ(pos.x, c.restOffset);
        EXPECT_EQ(pos.y, 0);
        EXPECT_FALSE(scroll.movenow());
    }
}

// A glide at the cap runs (-33 after the release frame); then finger 0 goes down again.
TEST_F(ScrollTest, OnlyANewTouchInsideTheAreaWhileTouchesCountStopsAGlide) {
    struct Case {
        const char* what;
        float x, y;
        bool touchchk;
        std::vector<float> offsets; // frames 2 and 3
        bool dragging;
    };
    const Case cases[] = {
        {"outside the area", 100, 100, true, {-63, -92}, false},
        {"inside while touches are ignored", 500, kY, false, {-63, -92}, false},
        {"inside", 500, kY, true, {-33, -33}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::reset();
        libScroll scroll(kArea, extent(1000), CPoint(), nullptr);
        drag(scroll, 500, 498);
        up(448);
        scroll.loop(true);
        ASSERT_EQ(scroll.getPos().x, -33);

        down(c.x, c.y);
        EXPECT_FALSE(scroll.loop(c.touchchk));
        EXPECT_EQ(scroll.getPos().x, c.offsets[0]);
        quiet(); // the finger stays where it is
        EXPECT_FALSE(scroll.loop(true));
        EXPECT_EQ(scroll.getPos().x, c.offsets[1]);
        EXPECT_TRUE(scroll.movenow());
        // A drag holds the content still; a glide decays regardless of the finger.
        moveTo(c.x - 20, c.y);
        scroll.loop(true);
        EXPECT_EQ(scroll.getPos().x, c.dragging ? -53 : c.offsets[1] - 28);
    }
}

// However a drag ends, the release step is measured from the last drag point; a
// finger no longer in the list (frames the caller skipped) counts as lifted there
// rather than at the zero position, which would fling the content at full speed.
TEST_F(ScrollTest, ADragEndsWithTheLastDragStepWhateverEndsIt) {
    struct Case {
        const char* what;
        void (*end)();
        bool touchchk;
    };
    const Case cases[] = {
        {"the finger lifts where it is", [] { up(490); }, true},
        {"touches are ignored while it is held", [] { quiet(); }, false},
        {"the platform cancels it",
         [] {
             Input::cancelAll();
             Input::beginFrame();
         },
         true},
        {"it lifted in a frame the caller skipped",
         [] {
             up(490);
             quiet();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::reset();
        libScroll scroll(kArea, extent(1000), CPoint(), nullptr);
        drag(scroll, 500, 490);
        c.end();
        EXPECT_FALSE(scroll.loop(c.touchchk));
        EXPECT_EQ(scroll.getPos().x, -19); // velocity -10, first step -9
        EXPECT_EQ(scroll.getPos().y, 0);
    }
}

TEST_F(ScrollTest, AnAreaCentredBelowTheVerticalExtentNeverScrolls) {
    libScroll fixed(kArea, extent(1000, 319), CPoint(-10, -10), nullptr);
    libScroll scrolls(kArea, extent(1000, 320), CPoint(-10, -10), nullptr);
    const std::vector<void (*)()> frames = {[] { down(500); }, [] { moveTo(450); }, [] { up(400); }, quiet};
    for (auto frame : frames) {
        frame();
        EXPECT_TRUE(fixed.loop(true));
        scrolls.loop(true);
    }
    EXPECT_EQ(fixed.getPos(), CPoint(-10, -10));
    EXPECT_FALSE(fixed.movenow());
    EXPECT_LT(scrolls.getPos().x, -10); // centre y equal to the extent still scrolls
}

TEST_F(ScrollTest, AutomaticModeFreezesTheAreaForGood) {
    libScroll scroll(kArea, extent(1000), CPoint(), pages(100));
    down(500);
    scroll.loop(true);
    up(494); // a flick: snapping toward -100 at 32 a frame
    scroll.loop(true);
    ASSERT_EQ(scroll.getPos().x, -32);
    scroll.pageChg(2);
    for (auto frame : {quiet, +[] { down(500); }, +[] { moveTo(400); }, +[] { up(400); }, quiet}) {
        frame();
        EXPECT_FALSE(scroll.loop(true));
    }
    EXPECT_EQ(scroll.getPos().x, -32);
}

TEST_F(ScrollTest, TheExtentIsTheCallersOwnPointAndSetSizeRaisesTheOffsetIntoIt) {
    auto size = extent(1000);
    libScroll scroll(kArea, size, CPoint(), nullptr);
    size->x = 30; // the caller shrinks its extent: the next drag stops there
    drag(scroll, 500, 450);
    EXPECT_EQ(scroll.getPos().x, -30);
    up(450);
    scroll.loop(true);

    scroll.setPos(CPoint(-300, -100));
    scroll.setSize(extent(200, 640));
    EXPECT_EQ(scroll.getPos(), CPoint(-200, -100));

    LogCapture logs;
    scroll.setSize(nullptr); // logged; the extent stays 200
    EXPECT_TRUE(logs.any(engine::LogLevel::Error));
    libScroll none(kArea, nullptr, CPoint(), nullptr); // logged: no extent, so it never scrolls
    EXPECT_EQ(logs.lines.size(), 2u);
    EXPECT_TRUE(none.loop(true));
    scroll.setPos(CPoint(-250, 0));
    drag(scroll, 500, 499);
    EXPECT_EQ(scroll.getPos().x, -200);
}

TEST_F(ScrollTest, ADragStepKeepsNoFractionSoHalfUnitStepsMoveNothing) {
    libScroll scroll(kArea, extent(1000), CPoint(-100, 0), nullptr);
    down(500);
    scroll.loop(true);
    for (float x : {499.5f, 499.f, 498.5f, 498.f}) {
        moveTo(x);
        scroll.loop(true);
    }
    EXPECT_EQ(scroll.getPos().x, -100);
}

TEST_F(ScrollTest, TheAreaIsGivenByItsCentreAndTestedOnTouchZero) {
    libScroll scroll(kArea, extent(1000), CPoint(), nullptr);
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {280, 220, true}, {679, 419, true}, {680, 300, false}, {279, 300, false}, {400, 420, false}};
    for (const Case& c : cases) {
        Input::reset();
        down(c.x, c.y);
        EXPECT_EQ(scroll.areaTouch(), c.inside) << c.x << "," << c.y;
    }
    scroll.setArea(CRect(100, 100, 20, 20)); // now (90, 90) to (110, 110)
    Input::reset();
    down(90, 90);
    EXPECT_TRUE(scroll.areaTouch());
    Input::reset();
    down(280, 220);
    EXPECT_FALSE(scroll.areaTouch());
}

TEST_F(ScrollTest, ADragStepOfMoreThanFourUnitsTellsADragFromATap) {
    struct Case {
        float dx, dy;
        bool moving;
    };
    for (const Case& c : {Case{4, -4, false}, Case{5, 0, true}, Case{0, -5, true}, Case{-4.9f, 0, false}}) {
        Input::reset();
        libScroll scroll(kArea, extent(1000), CPoint(-500, -300), nullptr);
        down(500);
        scroll.loop(true);
        EXPECT_TRUE(scroll.movenow());
        EXPECT_FALSE(scroll.moveChk());
        moveTo(500 + c.dx, kY + c.dy);
        scroll.loop(true);
        EXPECT_EQ(scroll.moveChk(), c.moving) << c.dx << "," << c.dy;
    }
}

TEST_F(ScrollTest, APageReleaseLogsItsReleaseStep) {
    const bool debugWas = engine::log::debugEnabled();
    engine::log::setDebugEnabled(true);
    LogCapture logs;
    libScroll scroll(kArea, extent(1000), CPoint(-180, 0), pages(100));
    drag(scroll, 500, 510, 330);
    up(504, 333);
    scroll.loop(true);
    engine::log::setDebugEnabled(debugWas);
    EXPECT_EQ(logs.count(engine::LogLevel::Debug, "mvx_mvy-6,3"), 1);
}

// An offset set beyond 0 has its page toward the start below it; the snap heads
// there rather than away from it for ever.
TEST_F(ScrollTest, ASnapFromAnOffsetSetBeyondTheStartReachesItsPage) {
    libScroll scroll(kArea, extent(1000), CPoint(), pages(100));
    scroll.setPos(CPoint(120, 0));
    down(500);
    scroll.loop(true);
    up(501);
    std::vector<float> seen;
    bool rested = false;
    for (int f = 0; f < 10 && !rested; ++f) {
        if (f > 0) quiet();
        rested = scroll.loop(true);
        seen.push_back(scroll.getPos().x);
    }
    EXPECT_EQ(seen, (std::vector<float>{112, 104, 100}));
}

} // namespace
