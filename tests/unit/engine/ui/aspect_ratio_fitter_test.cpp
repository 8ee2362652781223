/*
 * Checks how a rectangle is sized from a width-to-height ratio. The static calculation is tried
 * alone first, with a table of modes, ratios and sizes; then a component on a child object is
 * given a ratio, and the child's size and position are read back at once, without a frame being
 * run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/AspectRatioFitter.h"

namespace engine::ui {
namespace {

using Mode = AspectRatioFitter::Fit;

TEST(AspectRatioFitter, EachModeSizesTheRectangleFromItsOwnSideOrTheParent) {
    const struct {
        Mode mode;
        float ratio;
        Vec2 own, parent, want;
    } cases[] = {
        {Mode::Free, 2, {10, 10}, {320, 400}, {10, 10}},
        {Mode::WidthSetsHeight, 2, {100, 10}, {320, 400}, {100, 50}},
        {Mode::HeightSetsWidth, 2, {10, 100}, {320, 400}, {200, 100}},
        // A 4:3 picture in a tall 320 x 400 parent.
        {Mode::InsideParent, 4.0f / 3, {1, 1}, {320, 400}, {320, 240}},
        {Mode::CoverParent, 4.0f / 3, {1, 1}, {320, 400}, {400 * 4.0f / 3, 400}},
        // A portrait picture in a wide parent.
        {Mode::InsideParent, 0.5f, {1, 1}, {400, 100}, {50, 100}},
        {Mode::CoverParent, 0.5f, {1, 1}, {400, 100}, {400, 800}},
    };
    // Worked through for 4:3 in 320 x 400: the full width gives 320 x 240, which fits inside, and
    // the full height gives 533.3 x 400, which covers. For 0.5 in 400 x 100 the sides swap, so the
    // height limits the inside fit.
    for (const auto& c : cases) {
        const Vec2 got = AspectRatioFitter::fittedSize(c.mode, c.ratio, c.own, c.parent);
        EXPECT_NEAR(got.x, c.want.x, 1e-3) << int(c.mode) << " ratio " << c.ratio;
        EXPECT_NEAR(got.y, c.want.y, 1e-3) << int(c.mode) << " ratio " << c.ratio;
    }
}

TEST(AspectRatioFitter, CoveringCentresOnTheParentAtOnceWhenTheRatioChanges) {
    World::reset();
    GameObject& parent = GameObject::create("frame");
    parent.transform().size = {320, 400};
    parent.transform().pivot = {0, 0}; // the parent's rectangle is [0, 320] x [0, 400]
    GameObject& child = GameObject::create("picture", &parent);
    auto& fitter = child.addComponent<AspectRatioFitter>();
    // The mode is set before the ratio, because the result is checked straight after
    // setAspectRatio.
    fitter.fit = Mode::CoverParent;
    fitter.setAspectRatio(16.0f / 9);
    EXPECT_NEAR(child.transform().size.x, 400 * 16.0f / 9, 1e-3);
    EXPECT_FLOAT_EQ(child.transform().size.y, 400);
    // The parent's centre, measured from its corner pivot. The child is about 711 wide, so it
    // hangs over by some 196 on either side.
    EXPECT_FLOAT_EQ(child.transform().localPosition.x, 160);
    EXPECT_FLOAT_EQ(child.transform().localPosition.y, 200);

    fitter.setAspectRatio(0); // a ratio of a picture without height is ignored
    EXPECT_FLOAT_EQ(fitter.aspectRatio(), 16.0f / 9);
    World::reset();
}

} // namespace
} // namespace engine::ui
