// The button panels: the floor buttons made from the template, the layouts of
// every floor range in both orders, and the light of a button.
#include <map>
#include <set>

#include "CarFixture.h"
#include "content/CarLayout.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Image.h"
#include "game/toolkit/libAnim.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {

using engine::GameObject;
using F = paramValue::FLOOR;
using S = paramValue::O_EV_SORT;

// Each test starts with the panels of the car already initialised and one frame run, so a test
// that calls init() again is making a second call.
class PanelTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        for (auto& panel : car.pBtn)
            panel->init();
        frames(1);
    }
    partsButton& panel(int design = 0) { return *car.pBtn[design]; }
    engine::Vec3 pos(int floor, int design = 0) {
        return panel(design).numObj[floor]->transform().localPosition;
    }
    // Reads the button's own active flag, the one floorSet() changes for the floors inside and
    // outside its range.
    bool shown(int floor, int design = 0) { return panel(design).numObj[floor]->activeSelf(); }
};

TEST_F(PanelTest, InitMakesTenHiddenButtonsWithTheirLabelsAndColliders) {
    const char* names[] = {"numB2", "numB1", "numN1", "numN2", "numN3",
                           "numN4", "numN5", "numN6", "numN7", "numR"};
    for (int d = 0; d < content::car::kDesigns; ++d) {
        partsButton& p = panel(d);
        EXPECT_EQ(p.gameObject().findChild("number"), nullptr) << "the template is gone";
        // Floor values double as indexes into numObj, sprNumber and the names above, so the three
        // must keep the same order from B2 to R.
        for (int f = F::B2; f < F::max; ++f) {
            GameObject* button = p.numObj[f].get();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->name(), names[f]);
            EXPECT_EQ(button->parent(), &p.gameObject());
            EXPECT_FALSE(button->activeSelf());
            auto* box = button->getComponent<engine::ui::BoxCollider2D>();
            ASSERT_NE(box, nullptr);
            // The collider may be larger than the nominal button size, because it also has to
            // cover the pieces drawn beyond the face.
            EXPECT_GE(box->size.x, content::car::kFloorButtonSize.x);
            EXPECT_GE(box->size.y, content::car::kFloorButtonSize.y);
            const auto* label = button->findChild("Cnumber")->getComponent<engine::ui::Image>();
            EXPECT_EQ(label->sprite, p.sprNumber[f]) << names[f];
            // Without this check a missing sprite would pass the comparison above, as two null
            // sprites are equal.
            ASSERT_NE(label->sprite, nullptr);
        }
        EXPECT_NE(p.open->getComponent<engine::ui::BoxCollider2D>(), nullptr);
        EXPECT_NE(p.close->getComponent<engine::ui::BoxCollider2D>(), nullptr);
    }
}

// The first init() in SetUp used up the template. The second finds none, logs one error and leaves
// the children as they were: 10 floor buttons + open + close = 12.
TEST_F(PanelTest, ASecondInitMakesNoMoreButtons) {
    LogCapture logs;
    panel().init();
    frames(1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "partsButton.init: pBtn has no button template"), 1);
    EXPECT_EQ(panel().gameObject().childCount(), 12u) << "ten buttons, open and close";
}

// S::TATE fills the left column from the bottom before the right one, while S::NN alternates left
// and right. Up to five buttons stand in a single column at x = 0, where both orders give the same
// picture.
TEST_F(PanelTest, LayoutCases) {
    struct Place {
        int floor;
        float x, y;
    };
    struct Case {
        int sort, min, max;
        std::vector<Place> places;
    };
    // With seven floors, S::TATE puts four on the left (-130, -50, 30, 110) and three on the right
    // (-90, -10, 70), so both columns are centred on y = -10. Six floors use a step of 90 instead
    // of 80: -100, -10, 80. A single button sits at the origin.
    const std::vector<Case> cases = {
        {S::NN, F::B2, F::R, {{F::B2, -44, -170}, {F::B1, 44, -170}, {F::N7, -44, 150}, {F::R, 44, 150}}},
        {S::TATE, F::B2, F::R, {{F::B2, -44, -170}, {F::B1, -44, -90}, {F::N4, 44, -170}, {F::R, 44, 150}}},
        {S::TATE, F::N1, F::N5, {{F::N1, 0, -170}, {F::N3, 0, -10}, {F::N5, 0, 150}}},
        {S::NN, F::N1, F::N5, {{F::N1, 0, -170}, {F::N3, 0, -10}, {F::N5, 0, 150}}},
        {S::TATE,
         F::B2,
         F::N5,
         {{F::B2, -44, -130},
          {F::B1, -44, -50},
          {F::N1, -44, 30},
          {F::N2, -44, 110},
          {F::N3, 44, -90},
          {F::N4, 44, -10},
          {F::N5, 44, 70}}},
        {S::NN, F::B2, F::N5, {{F::B2, -44, -130}, {F::B1, 44, -90}, {F::N1, -44, -50}, {F::N5, -44, 110}}},
        {S::TATE, F::N3, F::N3, {{F::N3, 0, 0}}},
        {S::NN, F::N3, F::N3, {{F::N3, 0, 0}}},
        {S::TATE, F::N2, F::N7, {{F::N2, -44, -100}, {F::N4, -44, 80}, {F::N5, 44, -100}, {F::N7, 44, 80}}},
    };
    for (const Case& c : cases) {
        // The same panel serves all cases in turn, so each call must also undo the buttons and
        // places left by the one before.
        panel().floorSet(c.sort, c.min, c.max);
        for (int f = F::B2; f < F::max; ++f)
            EXPECT_EQ(shown(f), f >= c.min && f <= c.max) << f;
        for (const Place& p : c.places)
            EXPECT_EQ(pos(p.floor), (engine::Vec3{p.x, p.y, 0}))
                << "sort " << c.sort << " range " << c.min << "-" << c.max << " floor " << p.floor;
    }
}

// Over every range and both orders: the buttons climb (each higher than the floor
// below it in its column), no two share a place, and from six buttons on the
// vertical order puts the lower floors in the left column.
TEST_F(PanelTest, EveryRangeClimbsWithoutOverlap) {
    for (int sort : {S::TATE, S::NN})
        for (int min = F::B2; min < F::max; ++min)
            for (int max = min; max < F::max; ++max) {
                // All 55 ranges are laid out in both orders on one panel, so a position left over
                // from an earlier range would show up here.
                panel(2).floorSet(sort, min, max);
                const int n = max - min + 1;
                std::set<std::pair<float, float>> places;
                // Keeps the y of the latest button for each column, keyed by its x. Exact float
                // keys work because the buttons of a column share the same x value.
                std::map<float, float> columnTop;
                for (int f = min; f <= max; ++f) {
                    ASSERT_TRUE(shown(f, 2));
                    const engine::Vec3 p = pos(f, 2);
                    places.insert({p.x, p.y});
                    // The lowest button of a column has nothing below it to compare with.
                    if (columnTop.count(p.x)) {
                        EXPECT_GT(p.y, columnTop[p.x]) << sort << " " << min << "-" << max;
                    }
                    columnTop[p.x] = p.y;
                    // An odd count gives the left column the extra button in S::TATE: for n = 7,
                    // (7 + 1) / 2 = 4, so offsets 0 to 3 go left and 4 to 6 go right. In S::NN
                    // even offsets go left.
                    const float column = n <= 5            ? 0
                                         : sort == S::TATE ? (f - min < (n + 1) / 2 ? -44 : 44)
                                                           : ((f - min) % 2 == 0 ? -44 : 44);
                    EXPECT_EQ(p.x, column) << sort << " " << min << "-" << max << " floor " << f;
                }
                // The set drops duplicates, so two buttons in one place would make it smaller than
                // n.
                EXPECT_EQ(int(places.size()), n);
            }
}

TEST_F(PanelTest, ANarrowerRangeHidesTheRest) {
    panel().floorSet(S::NN, F::B2, F::R);
    panel().floorSet(S::NN, F::N2, F::N4);
    for (int f = F::B2; f < F::max; ++f)
        EXPECT_EQ(shown(f), f >= F::N2 && f <= F::N4) << f;
}

// A valid range is shown first so that there are buttons to hide. The refused ranges then cover a
// minimum above the maximum (6 to 3), a minimum below B2 and a maximum of 10, one past R. A
// refused range empties the panel instead of keeping the previous layout.
TEST_F(PanelTest, ARangeOutsideTheFloorsShowsNoButtonAndSaysSo) {
    panel().floorSet(S::NN, F::N1, F::N3);
    LogCapture logs;
    panel().floorSet(S::NN, F::N5, F::N2);
    panel().floorSet(S::TATE, -1, F::N2);
    panel().floorSet(S::TATE, F::N2, 10);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "partsButton.floorSet: no floor range 6 to 3"), 1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "partsButton.floorSet: no floor range 3 to 10"), 1);
    for (int f = F::B2; f < F::max; ++f)
        EXPECT_FALSE(shown(f));
}

TEST_F(PanelTest, ALitButtonGlowsUntilSwitchedOff) {
    // Designs with a bezel light it; the candy design lights its face.
    const char* rim[] = {"frame", "face", "frame", "frame"};
    for (int d = 0; d < content::car::kDesigns; ++d) {
        // Floor buttons are hidden after init(), so the range has to show N4 and N5 before their
        // light is tested.
        panel(d).floorSet(S::TATE, F::N1, F::N7);
        GameObject& button = *panel(d).numObj[F::N4];
        auto color = [&] { return button.findChild(rim[d])->getComponent<engine::ui::Image>()->color; };
        frames(1);
        EXPECT_EQ(color(), (engine::Color{1, 1, 1, 1})) << d;
        libAnim::setBool(button, libAnim::BL_ON, true);
        // The flag reaches the image colour when a frame runs, so each change is followed by one
        // before the colour is read.
        frames(1);
        EXPECT_EQ(color(), content::car::kLit) << d;
        // The neighbour stays white, which shows that the flag belongs to one button and not to
        // the whole panel.
        EXPECT_EQ(panel(d).numObj[F::N5]->findChild(rim[d])->getComponent<engine::ui::Image>()->color,
                  (engine::Color{1, 1, 1, 1}));
        libAnim::setBool(button, libAnim::BL_ON, false);
        frames(1);
        EXPECT_EQ(color(), (engine::Color{1, 1, 1, 1})) << d;
    }
}

// Every design shows a held open or close button plainly: it sinks in and a warm
// light rims it, its bezel where it has one, a ring around its face where not.
TEST_F(PanelTest, HeldOpenAndCloseButtonsSinkInAndLightARim) {
    for (int d = 0; d < content::car::kDesigns; ++d)
        for (GameObject* area : {panel(d).open.get(), panel(d).close.get()}) {
            SCOPED_TRACE(testing::Message() << "design " << d << " " << area->name());
            GameObject* frame = area->findChild("frame");
            GameObject* glow = area->findChild("glow");
            // One of the two must exist, since the rim chosen from them is dereferenced below.
            ASSERT_TRUE(frame || glow);
            GameObject* rim = frame ? frame : glow;
            auto color = [&] { return rim->getComponent<engine::ui::Image>()->color; };
            frames(1);
            if (glow) {
                EXPECT_EQ(color().a, 0) << "the ring shows only while held";
            }
            libAnim::setBool(*area, libAnim::BL_ON, true);
            frames(1);
            EXPECT_LT(area->transform().localScale.x, 1);
            EXPECT_EQ(color(), content::car::kLit);
            // The rim shows around the face, not hidden under it.
            const auto& face = area->findChild("face")->transform();
            // Rim and face are children of the same area, so its shrinking scales both alike and
            // their own size times scale can be compared. The rim must be more than 8 units wider,
            // which is over 4 on each side when centred.
            EXPECT_GT(rim->transform().size.x * rim->transform().localScale.x,
                      face.size.x * face.localScale.x + 8);
            libAnim::setBool(*area, libAnim::BL_ON, false);
            frames(1);
            EXPECT_EQ(area->transform().localScale.x, 1);
            // A ring fades out again on release, whereas a bezel stays visible and goes back to
            // white.
            if (glow) {
                EXPECT_EQ(color().a, 0);
            } else {
                EXPECT_EQ(color(), (engine::Color{1, 1, 1, 1}));
            }
        }
}

// A finger on the rim of a bezel, or of the ring of a held button, counts.
TEST_F(PanelTest, TouchAreasCoverEverythingDrawnForAButton) {
    // Maps two opposite corners to world space and orders them with min and abs, so a mirrored
    // piece still gives a positive size. Two corners are enough only while the pieces are not
    // turned at an angle.
    auto worldRect = [](const GameObject& o) {
        const engine::Affine m = o.transform().localToWorld();
        const engine::Rect r = o.transform().localRect();
        const engine::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
        return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    for (int d = 0; d < content::car::kDesigns; ++d) {
        // The full range puts all ten floor buttons in place, so the collider of each one can be
        // measured.
        panel(d).floorSet(S::TATE, F::B2, F::R);
        std::vector<GameObject*> buttons{panel(d).open.get(), panel(d).close.get()};
        for (auto& b : panel(d).numObj)
            buttons.push_back(b.get());
        for (GameObject* button : buttons) {
            const engine::Rect box = button->getComponent<engine::ui::BoxCollider2D>()->worldRect();
            // Pieces are measured by their rectangles and not by their colour, so a ring that is
            // transparent at rest still counts.
            for (std::size_t i = 0; i < button->childCount(); ++i) {
                const GameObject& piece = button->child(i);
                const engine::Rect drawn = worldRect(piece);
                SCOPED_TRACE(testing::Message()
                             << "design " << d << " " << button->name() << "/" << piece.name());
                // The margin of 0.001 absorbs float rounding when a box ends exactly where a piece
                // does.
                EXPECT_LE(box.x, drawn.x + 1e-3f);
                EXPECT_LE(box.y, drawn.y + 1e-3f);
                EXPECT_GE(box.x + box.w, drawn.x + drawn.w - 1e-3f);
                EXPECT_GE(box.y + box.h, drawn.y + drawn.h - 1e-3f);
            }
        }
    }
}

} // namespace
