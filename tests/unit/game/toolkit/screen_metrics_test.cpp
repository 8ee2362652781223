// The screen values recorded at launch, the safe area and its edges, and the
// background sizing to the safe area.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/obj_dummycanvas.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {

// The safe rectangle is given as x, y, width and height with y counted up from the bottom. The
// last four fields are the expected edges in the 960 x 640 design space, where y runs down.
struct SafeCase {
    int w, h;
    engine::Rect safe;
    int safeW, safeH, top, bottom, left, right;
};

// The larger inset of each axis is taken off both sides, keeping the safe area centred. An inset
// of 60 on either side of 1386 leaves 1266; the left edge is then (960 - 1266) / 2 = -153 and the
// right one 960 + 153 = 1113. At width 853 the pad 107 / 2 is cut to 53, so the edges 53 and 907
// span 854, one more than the safe width.
TEST(ScreenMetrics, SafeSizeRemovesTheLargerInsetOnBothSides) {
    const SafeCase cases[] = {
        {960, 640, {0, 0, 960, 640}, 960, 640, 0, 640, 0, 960},
        {1136, 640, {0, 0, 1136, 640}, 1136, 640, 0, 640, -88, 1048},
        {1386, 640, {60, 0, 1326, 640}, 1266, 640, 0, 640, -153, 1113}, // inset on the left only
        {1386, 640, {0, 0, 1326, 640}, 1266, 640, 0, 640, -153, 1113},  // the same on the right
        {1136, 640, {60, 0, 1076, 640}, 1016, 640, 0, 640, -28, 988},
        {960, 640, {0, 0, 960, 610}, 960, 580, 30, 610, 0, 960}, // a notch at the top
        {853, 640, {0, 0, 853, 640}, 853, 640, 0, 640, 53, 907}, // odd widths truncate
    };
    for (const SafeCase& c : cases) {
        launchOnScreen(c.w, c.h, c.safe);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " safe x " << c.safe.x << " w " << c.safe.w);
        EXPECT_EQ(libGame::safe_width, c.safeW);
        EXPECT_EQ(libGame::safe_height, c.safeH);
        EXPECT_EQ(libGame::pHU(), c.top);
        EXPECT_EQ(libGame::pHD(), c.bottom);
        EXPECT_EQ(libGame::pWL(), c.left);
        EXPECT_EQ(libGame::pWR(), c.right);
    }
}

TEST(ScreenMetrics, SetGmdispRecordsTheLaunchValues) {
    engine::Screen::setSize(1386, 640);
    engine::Screen::setSafeArea({0, 0, 1386, 640});
    // The screen's pixels come first, then the size the game runs at.
    libGame::setGmdisp(2340, 1080, 1386, 640, 0.5925926f);
    EXPECT_EQ(libGame::sc_width, 2340);
    EXPECT_EQ(libGame::sc_height, 1080);
    EXPECT_EQ(libGame::gm_width, 1386);
    EXPECT_EQ(libGame::gm_height, 640);
    EXPECT_FLOAT_EQ(libGame::gm_aspect, 0.5925926f);
    // screenRate is height over width of the game size, about 0.46, and is independent of the
    // aspect passed in.
    EXPECT_FLOAT_EQ(libGame::screenRate(), 640.0f / 1386.0f);
}

TEST(ScreenMetrics, SafeUpdateLaterChangesOnlyTheSafeSize) {
    launchOnScreen(1386, 640);
    // The bottom inset of 20 is removed at the top as well, so the safe height falls from 640 to
    // 600.
    engine::Screen::setSafeArea({0, 20, 1386, 620});
    libGame::safeUpdate();
    EXPECT_EQ(libGame::safe_height, 600);
    EXPECT_EQ(libGame::safe_width, 1386);
    EXPECT_EQ(libGame::gm_height, 640);
    EXPECT_EQ(libGame::sc_width, 1386);
}

class DummyCanvasTest : public GameProcessFixture {};

TEST_F(DummyCanvasTest, SizesItselfAndItsCompanionsToTheSafeAreaOnce) {
    // The launch comes before the objects because the safe size it records, 1386 - 2 * 60 = 1266,
    // is what the component reads later.
    launchOnScreen(1386, 640, {60, 0, 1326, 640});
    auto& canvasObj = engine::GameObject::create("Canvas");
    auto& canvas = canvasObj.addComponent<engine::ui::Canvas>();
    canvasObj.transform().size = {1386, 640};
    auto& bg = engine::GameObject::create("bg", &canvasObj);
    auto& other = engine::GameObject::create("other", &canvasObj);
    auto& dummy = bg.addComponent<obj_dummycanvas>();
    // The canvas and the companion list are set before the first frame, since the sizing happens
    // during that frame.
    dummy.p_canvas = &canvas;
    dummy.obj_bg = {&other};

    engine::World::get().frame(1 / 60.0f);
    EXPECT_TRUE(dummy.first_init);
    EXPECT_EQ(bg.transform().size, (engine::Vec2{1266, 640}));
    EXPECT_EQ(other.transform().size, (engine::Vec2{1266, 640}));

    // A deliberately wrong size shows whether the sizing runs again. It must survive both a direct
    // init call and another frame, because first_init is already set.
    bg.transform().size = {1, 1};
    dummy.init();
    engine::World::get().frame(1 / 60.0f);
    EXPECT_EQ(bg.transform().size, (engine::Vec2{1, 1}));
}

TEST_F(DummyCanvasTest, WithoutACanvasItLeavesTheSizesAlone) {
    launchOnScreen(960, 640);
    // The capture has to exist before the frame runs, or the error about the absent canvas would
    // be missed.
    LogCapture logs;
    auto& bg = engine::GameObject::create("bg");
    bg.transform().size = {5, 5};
    bg.addComponent<obj_dummycanvas>();
    engine::World::get().frame(1 / 60.0f);
    EXPECT_EQ(bg.transform().size, (engine::Vec2{5, 5}));
    EXPECT_TRUE(logs.any(engine::LogLevel::Error));
}

} // namespace
