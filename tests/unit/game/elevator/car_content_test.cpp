// The car as the title and the elevator scenes build it: every design present,
// the saved designs shown and the backgrounds ready for the travel.
#include "CarFixture.h"
#include "content/CarLayout.h"
#include "engine/ui/Collider.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libSprite.h"
#include "unit/game/frame/LaunchedWorld.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {

using engine::GameObject;
using F = paramValue::FLOOR;

class CarContentTest : public CarFixture {};

TEST_F(CarContentTest, TheAnimatorsAreSoundAndEverySpriteExists) {
    LogCapture logs;
    // SetUp has already built a car, but before this capture existed. A second one is built so
    // that errors logged during the build are seen; the checks below look at this one.
    car = content::buildCar(content::makeSceneCanvas("Canvas2", {}));
    EXPECT_FALSE(logs.any(engine::LogLevel::Error)) << (logs.lines.empty() ? "" : logs.lines[0].second);
    for (int d = 0; d < content::car::kDesigns; ++d) {
        // The animated parts of one design: the door, the number on the panel's side, and the open
        // and close buttons.
        for (GameObject* obj : {car.pDoor[d].get(), car.pBtn[d]->gameObject().findChild("number"),
                                car.pBtn[d]->open.get(), car.pBtn[d]->close.get()}) {
            const auto* controller = obj->getComponent<engine::anim::Animator>()->controller();
            EXPECT_TRUE(controller->problems().empty()) << obj->name();
        }
        // A picture that failed to load leaves a null entry, so each slot is checked, not just the
        // size of the set.
        for (const auto& s : car.pBtn[d]->sprNumber)
            EXPECT_NE(s, nullptr);
        for (const auto& s : car.pDisplay[d]->sprNumber)
            EXPECT_NE(s, nullptr);
        for (const auto& s : car.pDisplay[d]->sprArrow)
            EXPECT_NE(s, nullptr);
    }
}

// The sceneries are far larger than the opening; only what is in the opening may
// reach the screen, whatever the screen's shape and wherever the scenery stands.
TEST_F(CarContentTest, TheViewDrawsOnlyInsideTheDoorOpening) {
    for (const engine::Vec2 screen : {engine::Vec2{1136, 640}, {853, 640}, {800, 640}}) {
        // Each screen shape gets a fresh world, with the size set before the canvas and car are
        // built, in the same order as in SetUp.
        engine::World::reset();
        engine::Screen::setSize(int(screen.x), int(screen.y));
        GameObject& canvas = content::makeSceneCanvas("Canvas", {});
        car = content::buildCar(canvas);
        frames(1);
        // Everything except the view is hidden, so that the draw list holds the scenery alone.
        // Doors or panels would put vertices outside the opening and fail the bounds below.
        canvas.findChild("bg")->setActive(false);
        for (int i = 0; i < int(car.root->childCount()); ++i)
            if (car.root->child(i).name() != "view") car.root->child(i).setActive(false);
        car.pBg[0]->transform().localPosition.y = 1000; // half-way through a trip
        using content::car::kOpening, content::car::kOpeningSize;
        // The opening is given by its centre and size; half the size either way gives its lower
        // left and upper right corners, here converted to screen pixels.
        const engine::Vec2 lo = engine::ui::Camera::worldToScreen(kOpening - kOpeningSize * 0.5f);
        const engine::Vec2 hi = engine::ui::Camera::worldToScreen(kOpening + kOpeningSize * 0.5f);
        engine::ui::DrawList list;
        engine::ui::buildDrawList(list);
        // With nothing drawn the loops below would pass without checking a vertex.
        ASSERT_FALSE(list.commands().empty());
        for (const auto& c : list.commands())
            for (const auto& v : c.vertices) {
                // Screen pixels run down from the top; the camera's run up from the bottom.
                EXPECT_GE(v.pos.x, lo.x - 1e-3f) << screen.x;
                EXPECT_LE(v.pos.x, hi.x + 1e-3f) << screen.x;
                // On a screen 640 high, a vertex 100 pixels from the top is compared as 540 from
                // the bottom. The small tolerance absorbs float rounding at the clipped edge.
                EXPECT_GE(screen.y - v.pos.y, lo.y - 1e-3f) << screen.x;
                EXPECT_LE(screen.y - v.pos.y, hi.y + 1e-3f) << screen.x;
            }
    }
}

TEST_F(CarContentTest, OnlyTheFirstSceneryHasFarViewLayersAtTheirGroundFloorPlaces) {
    const partsBg& first = *car.pBg[0];
    EXPECT_TRUE(first.bg1_flg);
    // Stops the test here on a wrong count, since the loop below indexes six layers.
    ASSERT_EQ(first.frontSky.size(), 6u);
    const char* layerSprite[] = {"S3_BG_A_Front1", "S3_BG_A_Front2", "S3_BG_A_Front3",
                                 "S3_BG_A_Front4", "S3_BG_A_Front5", "S3_BG_A_Sky"};
    // Indexes 0 to 4 are Front1 to Front5 and index 5 is the sky. The layer object itself carries
    // the position, while its first child carries the picture.
    for (int i = 0; i < 6; ++i) {
        const GameObject& layer = *first.frontSky[i];
        EXPECT_EQ(layer.parent(), &first.gameObject());
        EXPECT_FLOAT_EQ(layer.transform().localPosition.y, paramDat::BGA_frontSky_PosY(i, F::N1));
        EXPECT_EQ(layer.child(0).getComponent<engine::ui::Image>()->sprite->name, layerSprite[i]);
    }
    // The sky is drawn first, the garden last.
    EXPECT_LT(first.frontSky[5]->siblingIndex(), first.frontSky[0]->siblingIndex());
    EXPECT_LT(first.frontSky[3]->siblingIndex(), first.frontSky[4]->siblingIndex());
    for (int d = 1; d < content::car::kDesigns; ++d) {
        EXPECT_FALSE(car.pBg[d]->bg1_flg);
        EXPECT_TRUE(car.pBg[d]->frontSky.empty());
    }
    // All backgrounds start from the same origin under the view, the base from which a trip moves
    // them vertically.
    for (const auto& bg : car.pBg) {
        EXPECT_EQ(bg->transform().localPosition, (engine::Vec3{0, 0, 0}));
        EXPECT_EQ(bg->gameObject().parent(), car.root->findChild("view"));
    }
}

// The view behind the doors is always covered: at every floor each background
// draws something over the whole door opening.
TEST_F(CarContentTest, EveryBackgroundCoversTheOpeningAtEveryFloor) {
    for (int d = 0; d < content::car::kDesigns; ++d) {
        partsBg& bg = *car.pBg[d];
        for (int f = F::B2; f < F::max; ++f) {
            // Places the scenery as it stands at this floor, without running a trip. The far
            // layers have heights of their own per floor and must be set as well, or they would
            // stay where the previous floor left them.
            bg.transform().localPosition.y = paramDat::floorPosY(f);
            for (std::size_t i = 0; i < bg.frontSky.size(); ++i)
                bg.frontSky[i]->transform().localPosition.y = paramDat::BGA_frontSky_PosY(int(i), f);
            // Opening-local sample points, the view's own units.
            for (float y : {-199.0f, -100.0f, 0.0f, 100.0f, 199.0f})
                for (float x : {-159.0f, 0.0f, 159.0f}) {
                    // The sample is converted through the view, the background's parent, so it
                    // stays fixed in the opening while the background's own offset changes.
                    const engine::Vec2 world =
                        bg.gameObject().parent()->transform().localToWorld().apply({x, y});
                    bool covered = false;
                    for (GameObject* o : libSprite::treeList(bg.gameObject(), false)) {
                        const auto* image = o->getComponent<engine::ui::Image>();
                        // Only a fully opaque image counts as cover; anything with alpha below 1
                        // would let the space behind show through.
                        if (!image || image->color.a < 1) continue;
                        // Bringing the point into the image's own space lets localRect be tested
                        // directly, whatever offsets and scales lie between the image and the
                        // world.
                        const engine::Vec2 local = o->transform().localToWorld().inverse().apply(world);
                        covered = covered || o->transform().localRect().contains(local);
                    }
                    EXPECT_TRUE(covered) << "design " << d << " floor " << f << " at " << x << "," << y;
                }
        }
    }
}

// Goes through real scene loading, unlike the tests above, so it also covers how the saved options
// reach the car.
class CarSceneTest : public LaunchedWorld {
protected:
    GameObject* shown(const char* name) { return engine::World::get().findByName(name); }
    // Gives an empty string for a null object, a missing image or a missing sprite, so that these
    // fail the comparison instead of crashing the test.
    std::string spriteOf(GameObject* obj) {
        const auto* image = obj ? obj->getComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "";
    }
    // Options have to be saved before this call. The two frames let the scene start before
    // anything is looked up.
    void load(const char* scene) {
        engine::World::get().loadScene(scene);
        frames(2);
    }
};

TEST_F(CarSceneTest, BothScenesShowTheSavedDesigns) {
    // Designs are numbered from 0 and their art is lettered from A: panel 2 shows C, door 1 shows
    // B and open button 3 shows D. The panel option also decides the display.
    paramSave::OptBtn(2);
    paramSave::OptDoor(1);
    paramSave::OptOpen(3);
    paramSave::OptBg(1);
    paramSave::OptBSort(paramValue::O_EV_SORT::NN);
    paramSave::FloorMin(F::B2);
    paramSave::FloorMax(F::R);
    for (const char* scene : {"SceneTitle", "SceneElevator"}) {
        load(scene);
        EXPECT_EQ(spriteOf(shown("pDisplay")), "S3_Elev_Disp_C_Frame") << scene;
        EXPECT_EQ(spriteOf(shown("pDisplay")->findChild("number")), "S3_Elev_Disp_C_Num_1") << scene;
        EXPECT_EQ(spriteOf(shown("pDoor")->findChild("left")), "S3_Elev_Door_B") << scene;
        EXPECT_EQ(spriteOf(shown("openPic")), "S3_Elev_Open_D_Open") << scene;
        EXPECT_EQ(spriteOf(shown("numB2")->findChild("face")), "S3_Elev_Btn_C_Floor_Touch") << scene;
        EXPECT_FALSE(shown("pBg")->getComponent<partsBg>()->bg1_flg) << scene;
        EXPECT_EQ(shown("numB1")->transform().localPosition, (engine::Vec3{44, -170, 0})) << scene;
        // A lookup by name returns a single object and would not reveal a second door left in the
        // car, so the doors are counted.
        int doors = 0;
        for (GameObject* o : libSprite::treeList(*shown("car"), false))
            doors += o->name() == "pDoor";
        EXPECT_EQ(doors, 1) << "one door design shown in " << scene;
    }
}

TEST_F(CarSceneTest, TheDisplayStartsOnTheGroundFloorWhenTheRangeReachesIt) {
    struct Case {
        int min, max;
        const char* label;
    };
    // The display starts on N1 if the range includes it, otherwise on the lowest floor: N2 to N7
    // starts at 2 and B2 to B1 at B2, while B1 to N4 starts at 1.
    for (const Case& c : {Case{F::N2, F::N7, "Num_2"},
                          {F::B2, F::B1, "Num_B2"},
                          {F::B1, F::N4, "Num_1"},
                          {F::N1, F::N2, "Num_1"}}) {
        paramSave::FloorMin(c.min);
        paramSave::FloorMax(c.max);
        load("SceneElevator");
        EXPECT_EQ(spriteOf(shown("pDisplay")->findChild("number")), std::string("S3_Elev_Disp_A_") + c.label);
    }
}

TEST_F(CarSceneTest, ADesignOnlyADamagedStoreHoldsShowsTheFirst) {
    // One value above the range and one below it, so both ends of the check are tried.
    paramSave::OptBtn(7);
    paramSave::OptBg(-2);
    LogCapture logs;
    load("SceneElevator");
    // Exactly one message per bad option is expected, naming the rejected value.
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "car: no panel design 7, showing the first"), 1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "car: no background design -2, showing the first"), 1);
    EXPECT_EQ(spriteOf(shown("pDisplay")), "S3_Elev_Disp_A_Frame");
    EXPECT_TRUE(shown("pBg")->getComponent<partsBg>()->bg1_flg);
    // The fallback panel must also have its floor buttons, not just its frame.
    EXPECT_NE(shown("numN1"), nullptr);
}

} // namespace
