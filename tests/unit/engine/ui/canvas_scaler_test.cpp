/*
 * Sets a screen size, lets the scaler of a 960 x 640 canvas work, and checks the scale and the
 * canvas size that result, directly and after a frame.
 */
#include "UiFixture.h"

namespace engine::ui::test {
namespace {

struct ExpandCase {
    int w, h;
    float scale, canvasW, canvasH;
};

class ExpandTable : public UiTest, public ::testing::WithParamInterface<ExpandCase> {};

// The reference area always fits; the canvas grows along the screen's longer side.
TEST_P(ExpandTable, ScaleAndCanvasSize) {
    const ExpandCase c = GetParam();
    Screen::setSize(c.w, c.h);
    GameObject& o = canvas();
    o.getComponent<CanvasScaler>()->apply();
    EXPECT_NEAR(o.getComponent<Canvas>()->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(o.transform().size.x, c.canvasW, 0.01);
    EXPECT_NEAR(o.transform().size.y, c.canvasH, 0.01);
}

// The smaller of the two side ratios wins. For 2048 x 1536 they are 2048 / 960 = 2.1333 and 1536 /
// 640 = 2.4, so the scale is 2.1333 and the canvas height grows to 1536 / 2.1333 = 720.
INSTANTIATE_TEST_SUITE_P(Screens, ExpandTable,
                         ::testing::Values(ExpandCase{1136, 640, 1, 1136, 640},
                                           ExpandCase{960, 640, 1, 960, 640},
                                           ExpandCase{2048, 1536, 2.13333f, 960, 720},
                                           ExpandCase{853, 640, 0.888542f, 960, 720.28f},
                                           ExpandCase{1386, 640, 1, 1386, 640},
                                           ExpandCase{480, 320, 0.5f, 960, 640}));

TEST_F(UiTest, ScalerFollowsAScreenChangeOnTheNextFrame) {
    GameObject& o = canvas();
    Screen::setSize(1920, 1280);
    World::get().frame(0.016f);
    EXPECT_FLOAT_EQ(o.getComponent<Canvas>()->scaleFactor(), 2);
}

// A zero screen would otherwise scale everything to nothing, and a zero reference width would be
// divided by.
TEST_F(UiTest, DegenerateSizesKeepScaleOne) {
    EXPECT_EQ(CanvasScaler::expandScale({0, 0}, {960, 640}), 1);
    EXPECT_EQ(CanvasScaler::expandScale({960, 640}, {0, 640}), 1);
}

} // namespace
} // namespace engine::ui::test
