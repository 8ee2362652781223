/*
 * Checks box colliders as the point query sees them: their rectangles in world units, which of
 * them a point finds and in what order, and how screen points map to the world and back. The last
 * test joins these to drawing: it takes the pixels an image was drawn at, turns their centre into
 * a touch and expects the query to find that image's collider.
 */
#include "UiFixture.h"

#include "engine/ui/Collider.h"

namespace engine::ui::test {
namespace {

BoxCollider2D& box(GameObject& parent, Vec2 pos, Vec2 size, Vec2 offset = {}) {
    GameObject& o = GameObject::create("box", &parent);
    o.transform().localPosition = {pos.x, pos.y, 0};
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = size;
    c.offset = offset;
    return c;
}

TEST_F(UiTest, ColliderWorldRectFollowsAScaledOffsetParent) {
    GameObject& parent = GameObject::create("parent", &canvas());
    parent.transform().localPosition = {100, -50, 0};
    parent.transform().localScale = {2, 0.5f, 1};
    BoxCollider2D& c = box(parent, {10, 20}, {40, 40}, {5, 0});
    // centre: parent (100, -50) + scaled local (10 + 5, 20) = (130, -40); size 80 x 20
    EXPECT_EQ(c.worldRect(), (Rect{90, -50, 80, 20}));

    // The parent's scale has already made the box 80 x 20 when the parent's turn is applied, so a
    // quarter turn gives bounds of 20 x 80.
    parent.transform().localEulerAngles = {0, 0, 90};
    const Rect r = c.worldRect(); // rotated: the bounds swap their extents
    EXPECT_NEAR(r.w, 20, 1e-3);
    EXPECT_NEAR(r.h, 80, 1e-3);
}

TEST_F(UiTest, PointQueryFindsEveryLiveColliderUnderThePoint) {
    GameObject& c = canvas();
    BoxCollider2D& a = box(c, {0, 0}, {100, 100});
    BoxCollider2D& b = box(c, {40, 0}, {100, 100});
    BoxCollider2D& off = box(c, {0, 0}, {100, 100});
    BoxCollider2D& hidden = box(c, {0, 0}, {100, 100});
    BoxCollider2D& gone = box(c, {0, 0}, {100, 100});
    // Three ways for a collider to drop out: disabled, on an inactive object, and destroyed. The
    // reference to the destroyed one must not be used from here on.
    off.setEnabled(false);
    hidden.gameObject().setActive(false);
    destroyImmediate(gone.gameObject());

    // The first box spans x -50..50 and the second -10..90, so 20 lies in both and -40 in the
    // first alone; 60 is above their top edge at 50. Hits come in creation order.
    EXPECT_EQ(Physics2D::overlapPointAll({20, 0}), (std::vector<BoxCollider2D*>{&a, &b}));
    EXPECT_EQ(Physics2D::overlapPointAll({-40, 0}), (std::vector<BoxCollider2D*>{&a}));
    EXPECT_TRUE(Physics2D::overlapPointAll({0, 60}).empty());

    hidden.gameObject().setActive(true); // back, in its creation place
    EXPECT_EQ(Physics2D::overlapPointAll({-40, 0}), (std::vector<BoxCollider2D*>{&a, &hidden}));
}

TEST_F(UiTest, CopiedCollidersAreFoundToo) {
    GameObject& c = canvas();
    BoxCollider2D& a = box(c, {0, 0}, {10, 10});
    // The copy has the same parent and local position, so it lies exactly over the original and
    // follows it in the hits.
    GameObject& copy = World::get().instantiate(a.gameObject(), &c);
    auto hits = Physics2D::overlapPointAll({0, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1], copy.getComponent<BoxCollider2D>());
}

// Screen points are in pixels from the bottom-left corner with y up; world points are in canvas
// units from the centre of the screen.
struct MapCase {
    int w, h;
    Vec2 screen, world;
};

class ScreenToWorld : public UiTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(ScreenToWorld, MapsThroughTheMainCanvasScale) {
    const MapCase m = GetParam();
    Screen::setSize(m.w, m.h);
    const Vec2 w = Camera::screenToWorld(m.screen);
    EXPECT_NEAR(w.x, m.world.x, 1e-3);
    EXPECT_NEAR(w.y, m.world.y, 1e-3);
    const Vec2 back = Camera::worldToScreen(w);
    EXPECT_NEAR(back.x, m.screen.x, 1e-3);
    EXPECT_NEAR(back.y, m.screen.y, 1e-3);
}

// At 1920 x 1280 the scale is 2, so the top-left corner (0, 1280) becomes ((0 - 960) / 2, (1280 -
// 640) / 2) = (-480, 320).
INSTANTIATE_TEST_SUITE_P(Screens, ScreenToWorld,
                         ::testing::Values(MapCase{1136, 640, {568, 320}, {0, 0}},
                                           MapCase{1136, 640, {0, 0}, {-568, -320}},
                                           MapCase{1136, 640, {1136, 640}, {568, 320}},
                                           MapCase{1920, 1280, {960, 640}, {0, 0}},
                                           MapCase{1920, 1280, {0, 1280}, {-480, 320}}));

// A touch lands on the collider drawn under it: drawing and the query agree.
TEST_F(UiTest, TouchPointHitsTheColliderDrawnThere) {
    Screen::setSize(1920, 1280);
    GameObject& c = canvas();
    World::get().frame(0.016f);
    Image& img = image(c, kRed, {200, 100}, {60, 40});
    auto& col = img.gameObject().addComponent<BoxCollider2D>();
    col.size = img.gameObject().transform().size;

    DrawList list;
    buildDrawList(list);
    const Rect px = bounds(list.commands().at(0)); // top-left origin
    // Draw commands count y from the top and touches from the bottom, hence the flip. The image's
    // centre is drawn at (1360, 440), so the touch is (1360, 840), which maps back to (200, 100).
    const Vec2 touch{px.x + px.w / 2, float(Screen::height()) - (px.y + px.h / 2)};
    EXPECT_EQ(Physics2D::overlapPointAll(Camera::screenToWorld(touch)), (std::vector<BoxCollider2D*>{&col}));
}

} // namespace
} // namespace engine::ui::test
