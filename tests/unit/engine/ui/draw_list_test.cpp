/*
 * Checks how a tree of canvases, images, alpha groups and masks becomes draw commands: their
 * order, colours, corners and texture coordinates. Each test sets up a small tree and calls build,
 * which starts a new list from the tree as it is then, so a test may change something and build
 * again. Trees are placed in canvas units from the centre with y up, commands in pixels from the
 * top left with y down; at 960 x 640 one unit is one pixel.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace engine::ui::test {
namespace {

std::vector<Color> colours(const DrawList& list) {
    std::vector<Color> out;
    for (auto& c : list.commands())
        out.push_back(c.color);
    return out;
}

TEST_F(UiTest, CanvasesBySortingOrderThenHierarchy) {
    GameObject& top = canvas(5);
    image(top, kRed);
    GameObject& low = canvas(0);
    Image& parent = image(low, kGreen);
    image(parent.gameObject(), kBlue);
    GameObject& lowToo = canvas(0); // same order: creation decides
    image(lowToo, {1, 1, 0, 1});

    EXPECT_EQ(colours(build()), (std::vector<Color>{kGreen, kBlue, {1, 1, 0, 1}, kRed}));

    // Sibling order is draw order.
    parent.gameObject().setSiblingIndex(~std::size_t{0}); // an index past the end: the last
    image(low, kRed).gameObject().setSiblingIndex(0);
    // The other red image belongs to the canvas of order 5 and is drawn last, so red in front can
    // only be the new one.
    EXPECT_EQ(colours(build()).front(), kRed);
}

// A canvas inside another draws once, in its place in the outer one's hierarchy.
TEST_F(UiTest, NestedCanvasDrawsInPlaceOnce) {
    GameObject& outer = canvas(0);
    GameObject& inner = canvas(9);
    inner.setParent(&outer);
    image(inner, kRed);
    image(outer, kGreen);
    // Order 9 would put red after green if it counted; inside another canvas only the place in the
    // hierarchy does.
    EXPECT_EQ(colours(build()), (std::vector<Color>{kRed, kGreen}));

    outer.getComponent<Canvas>()->setEnabled(false); // now the inner one is a root
    EXPECT_EQ(colours(build()), (std::vector<Color>{kRed}));
}

TEST_F(UiTest, InactiveDisabledAndInvisibleThingsEmitNothing) {
    GameObject& c = canvas();
    Image& hidden = image(c, kRed);
    image(hidden.gameObject(), kGreen); // under an inactive parent
    hidden.gameObject().setActive(false);
    image(c, kBlue).setEnabled(false);
    image(c, {1, 1, 1, 0}); // fully transparent
    Image& shown = image(c, {1, 1, 1, 1});
    EXPECT_EQ(build().commands().size(), 1u);

    // The first canvas must emit nothing by now, or the empty list could not show that a disabled
    // canvas takes its images with it.
    shown.setEnabled(false);
    GameObject& off = canvas();
    image(off, kRed);
    off.getComponent<Canvas>()->setEnabled(false);
    EXPECT_TRUE(build().commands().empty());
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheTree) {
    GameObject& c = canvas();
    Image& outer = image(c, {1, 1, 1, 0.8f});
    outer.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    Image& inner = image(outer.gameObject(), {1, 1, 1, 1});
    inner.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    image(c, {1, 1, 1, 1}); // a sibling outside the groups

    auto list = build();
    ASSERT_EQ(list.commands().size(), 3u);
    // A group counts for the image on its own object too: 0.8 x 0.5 = 0.4. The inner image passes
    // both groups, 1 x 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.commands()[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.commands()[2].color.a, 1.0f);

    outer.gameObject().getComponent<CanvasGroup>()->setAlpha(0);
    EXPECT_EQ(build().commands().size(), 1u);
}

TEST_F(UiTest, ImageMapsItsRectThroughTheWholeTransform) {
    // The height equals the reference, so the scale stays 1 and only the centre moves, to 1136 / 2
    // = 568.
    Screen::setSize(1136, 640);
    GameObject& c = canvas();
    // Transparent, so it emits no command itself, yet its place and scale still carry over to the
    // child.
    Image& holder = image(c, {1, 1, 1, 0}, {100, 50});
    holder.gameObject().transform().localScale = {2, 2, 1};
    Image& img = image(holder.gameObject(), kRed, {10, 0}, {40, 20});
    img.gameObject().transform().pivot = {0, 0};
    img.gameObject().transform().localEulerAngles = {0, 0, 90};
    World::get().frame(0.016f); // the scaler sees the new screen

    auto list = build();
    ASSERT_EQ(list.commands().size(), 1u);
    // World origin of the image: (100 + 2*10, 50) = (120, 50); rotated 90 degrees the
    // 40 x 20 rect (scaled x2) spans x in [120 - 40, 120], y in [50, 50 + 80].
    const Rect b = bounds(list.commands()[0]);
    // In pixels the left edge is 568 + 80 = 648 and, with y turned down, the top is 320 - 130 =
    // 190.
    EXPECT_NEAR(b.x, 568 + 80, 1e-3);
    EXPECT_NEAR(b.w, 40, 1e-3);
    EXPECT_NEAR(b.y, 320 - 130, 1e-3);
    EXPECT_NEAR(b.h, 80, 1e-3);
}

// One fill and what it should cover. An expected area of 0 means that no command may be emitted,
// and the bounds are then not looked at.
struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect expectBounds; // in pixels, for a 100 x 100 image centred on a 960 x 640 screen
    float expectArea;
};

class FillGeometry : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillGeometry, CoversTheFilledPart) {
    const FillCase f = GetParam();
    Image& img = image(canvas(), kRed);
    img.type = Image::Type::Filled;
    img.fillMethod = f.method;
    img.fillOrigin = f.origin;
    img.fillAmount = f.amount;
    auto list = build();
    if (f.expectArea == 0) {
        EXPECT_TRUE(list.commands().empty());
        return;
    }
    ASSERT_EQ(list.commands().size(), 1u);
    const Rect b = bounds(list.commands()[0]);
    EXPECT_NEAR(b.x, f.expectBounds.x, 1e-3);
    EXPECT_NEAR(b.y, f.expectBounds.y, 1e-3);
    EXPECT_NEAR(b.w, f.expectBounds.w, 1e-3);
    EXPECT_NEAR(b.h, f.expectBounds.h, 1e-3);
    // Bounds alone cannot tell three quarters of a radial fill from a full one, both 100 x 100;
    // the area can, 7500 against 10000. An eighth is half a quadrant, 50 x 50 / 2 = 1250.
    EXPECT_NEAR(area(list.commands()[0]), f.expectArea, 0.5);
}

using FM = Image::FillMethod;
// The image spans pixels x 430..530, y 270..370 (y down).
INSTANTIATE_TEST_SUITE_P(Cases, FillGeometry,
                         ::testing::Values(FillCase{FM::Horizontal, 0, 0.3f, {430, 270, 30, 100}, 3000},
                                           FillCase{FM::Horizontal, 1, 0.3f, {500, 270, 30, 100}, 3000},
                                           FillCase{FM::Horizontal, 0, 0, {}, 0},
                                           // clockwise from the bottom: the bottom-left quadrant first
                                           FillCase{FM::Radial360, 0, 0.25f, {430, 320, 50, 50}, 2500},
                                           FillCase{FM::Radial360, 0, 0.5f, {430, 270, 50, 100}, 5000},
                                           FillCase{FM::Radial360, 2, 0.25f, {480, 270, 50, 50}, 2500},
                                           FillCase{FM::Radial360, 1, 0.125f, {480, 320, 50, 50}, 1250},
                                           FillCase{FM::Radial360, 3, 0.75f, {430, 270, 100, 100}, 7500},
                                           FillCase{FM::Radial360, 0, 1.0f, {430, 270, 100, 100}, 10000},
                                           FillCase{FM::Radial360, 0, 0, {}, 0}));

TEST_F(UiTest, FingerprintFollowsThePicture) {
    Image& img = image(canvas(), kRed);
    const auto first = build().fingerprint();
    EXPECT_EQ(build().fingerprint(), first);

    img.color = kGreen;
    EXPECT_NE(build().fingerprint(), first);
    // Going back to the old colour gives the old value: the fingerprint depends on what is drawn,
    // not on how many changes led there.
    img.color = kRed;
    EXPECT_EQ(build().fingerprint(), first);

    img.gameObject().transform().localPosition.x = 1;
    EXPECT_NE(build().fingerprint(), first);
    img.gameObject().transform().localPosition.x = 0;

    auto tex = Texture::create(4, 4);
    auto sprite = std::make_shared<Sprite>(Sprite{"s", tex, {0, 0, 4, 4}});
    img.sprite = sprite;
    const auto textured = build().fingerprint();
    EXPECT_NE(textured, first);
    // Corners, colour and texture stay the same; only the mark is new. A caller that skipped
    // drawing on an equal fingerprint would otherwise keep the old pixels.
    tex->markDirty();
    EXPECT_NE(build().fingerprint(), textured);
}

// A mask 100 x 100 at the centre of the 960 x 640 screen: pixels x 430..530, y 270..370.
class MaskTest : public UiTest {
protected:
    GameObject& mask(GameObject& parent, Vec2 pos = {}, Vec2 size = {100, 100}) {
        GameObject& o = GameObject::create("mask", &parent);
        o.transform().localPosition = {pos.x, pos.y, 0};
        o.transform().size = size;
        o.addComponent<RectMask>();
        return o;
    }
    // The least value comes back in x and the greatest in y; v picks the vertical coordinate. The
    // start is the wrong way round, so the first vertex within 0..1 replaces both.
    static Vec2 uvRange(const DrawCommand& c, bool v) {
        Vec2 r{2, -2};
        for (const Vertex& x : c.vertices) {
            const float u = v ? x.uv.y : x.uv.x;
            r = {std::min(r.x, u), std::max(r.y, u)};
        }
        return r;
    }
};

TEST_F(MaskTest, QuadsBelowAMaskAreCutToItTextureCoordinatesIncluded) {
    GameObject& c = canvas();
    GameObject& m = mask(c);
    // 200 x 100, reaching from the mask's left edge 100 units past its right one.
    image(m, kRed, {50, 0}, {200, 100});
    image(c, kGreen, {300, 0}); // beside the mask, not below it: untouched
    auto list = build();
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& cut = list.commands()[0];
    const Rect b = bounds(cut);
    // The image spans pixels 430..630 and is cut at 530, so half its width is left and u ends at
    // 0.5.
    EXPECT_NEAR(b.x, 430, 1e-3);
    EXPECT_NEAR(b.w, 100, 1e-3);
    EXPECT_NEAR(b.y, 270, 1e-3);
    EXPECT_NEAR(b.h, 100, 1e-3);
    EXPECT_NEAR(area(cut), 10000, 0.5);
    EXPECT_NEAR(uvRange(cut, false).x, 0, 1e-5);
    EXPECT_NEAR(uvRange(cut, false).y, 0.5f, 1e-5) << "the left half of the picture";
    EXPECT_NEAR(uvRange(cut, true).y - uvRange(cut, true).x, 1, 1e-5);
    // Still one upright quad from its top-left corner, as the software renderer blits it.
    ASSERT_EQ(cut.vertices.size(), 6u);
    EXPECT_NEAR(cut.vertices[0].pos.x, 430, 1e-3);
    EXPECT_NEAR(cut.vertices[0].pos.y, 270, 1e-3);
    EXPECT_NEAR(bounds(list.commands()[1]).w, 100, 1e-3);
}

TEST_F(MaskTest, WhatLiesOutsideIsDroppedAndMasksInsideMasksClipToTheOverlap) {
    GameObject& c = canvas();
    GameObject& outer = mask(c);
    image(outer, kRed, {200, 0}); // wholly outside
    // Fifty units right and up: pixels x 480..580, y 220..320. Its overlap with the outer mask is
    // x 480..530, y 270..320, and the blue image is large enough to fill it.
    GameObject& inner = mask(outer, {50, 50});
    image(inner, kBlue, {}, {300, 300});
    auto list = build();
    ASSERT_EQ(list.commands().size(), 1u);
    const Rect b = bounds(list.commands()[0]);
    EXPECT_EQ(list.commands()[0].color, kBlue);
    EXPECT_NEAR(b.x, 480, 1e-3);
    EXPECT_NEAR(b.y, 270, 1e-3);
    EXPECT_NEAR(b.w, 50, 1e-3);
    EXPECT_NEAR(b.h, 50, 1e-3);
}

TEST_F(MaskTest, ATurnedPictureIsCutToTheMaskAlongItsEdges) {
    GameObject& m = mask(canvas());
    Image& img = image(m, kRed, {}, {100, 100});
    img.gameObject().transform().localEulerAngles = {0, 0, 45};
    auto list = build();
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& cut = list.commands()[0];
    // The corners of the diamond reach 50 sqrt 2 = 70.7 from the centre, about 20.7 past each side
    // of the mask, so a missed cut would show here.
    for (const Vertex& v : cut.vertices) {
        EXPECT_GE(v.pos.x, 430 - 1e-3f);
        EXPECT_LE(v.pos.x, 530 + 1e-3f);
        EXPECT_GE(v.pos.y, 270 - 1e-3f);
        EXPECT_LE(v.pos.y, 370 + 1e-3f);
    }
    // The diamond of side 100 loses four corners, triangles of height 50 sqrt 2 - 50.
    const float h = 50 * std::sqrt(2.0f) - 50;
    // Each lost corner is h high and 2h wide, so its area is h x h, about 429; some 8284 of 10000
    // are left.
    EXPECT_NEAR(area(cut), 10000 - 4 * h * h, 1);
}

TEST_F(MaskTest, MovingTheMaskChangesTheFingerprintAndADisabledMaskClipsNothing) {
    GameObject& c = canvas();
    GameObject& m = mask(c);
    Image& img = image(c, kRed, {}, {300, 100});
    img.gameObject().setParent(&m);
    const auto first = build().fingerprint();
    // The picture stays where it is on the screen; only the window onto it moves.
    m.transform().localPosition.x = 20;
    // The child moves with the mask, so it is set back by the same 20. The visible part goes from
    // 430..530 to 450..550 of an image that spans 330..630.
    img.gameObject().transform().localPosition.x = -20;
    EXPECT_NE(build().fingerprint(), first);
    m.getComponent<RectMask>()->setEnabled(false);
    EXPECT_NEAR(bounds(build().commands()[0]).w, 300, 1e-3);
}

} // namespace
} // namespace engine::ui::test
