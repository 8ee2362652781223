/*
 * Checks what the launch sequence leaves behind: the chosen resolution, the three services, the
 * stored settings and the language. The resolution is tested as a plain calculation without a
 * world. The other tests start from LaunchedWorld, which has already run LoadManagerScene once on
 * an empty store, so a second launch within a test plays the part of a later run.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/services/SystemLanguage.h"
#include "game/audio/libSound.h"
#include "game/frame/canvasField.h"
#include "game/frame/libSceneFade.h"
#include "game/launch/libInit.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libGame.h"
#include "unit/game/frame/LaunchedWorld.h"

namespace {

TEST(ResolutionChoice, TheShorterSideOfALandscapeScreenBecomes640) {
    struct Case {
        float w, h, scale;
        int gw, gh;
    };
    // In landscape the scale is 640 / height and the width is cut to a whole number: 640 / 1080 =
    // 0.592593, and 1920 times that is 1137.78, giving 1137. The portrait case brings the width to
    // 960 instead: 960 / 1080 = 0.888889 and 2340 becomes 2080.
    for (const Case& c : {Case{2340, 1080, 0.592593f, 1386, 640},
                          {1920, 1080, 0.592593f, 1137, 640},
                          {2048, 1536, 0.416667f, 853, 640},
                          {960, 640, 1.0f, 960, 640},
                          {1080, 2340, 0.888889f, 960, 2080}}) {
        const auto r = libInit::chooseResolution(c.w, c.h);
        EXPECT_NEAR(r.scale, c.scale, 1e-6) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.gw) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.gh) << c.w << "x" << c.h;
    }
}

using Launch = LaunchedWorld;

TEST_F(Launch, MakesTheThreeServicesAndFitsTheScreen) {
    EXPECT_NE(libSound::Instance(), nullptr);
    EXPECT_NE(libSceneFade::Instance(), nullptr);
    ASSERT_NE(canvasField::Instance(), nullptr);
    EXPECT_TRUE(canvasField::Instance()->nowCanvas);
    EXPECT_EQ(engine::Screen::width(), 1136);
    EXPECT_EQ(engine::Screen::height(), 640);
    EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
    EXPECT_EQ(libGame::gm_width, 1136);
    EXPECT_EQ(libGame::sc_width, 1136);
}

TEST_F(Launch, AFirstRunStoresTheDefaultsALaterRunOnlyLoadsThem) {
    EXPECT_EQ(paramSave::FloorMax(), 8);
    paramSave::FloorMax(5);
    paramSave::save();
    engine::World::reset();
    // Empties the values held in memory, so the 5 found after the second launch can only come from
    // the file that save() wrote.
    engine::Prefs::get().deleteAll();
    engine::Prefs::get().open(dir_.string());
    libInit::LoadManagerScene();
    EXPECT_EQ(paramSave::FloorMax(), 5) << "a later run keeps what was saved";
}

TEST_F(Launch, OnlyJapaneseSelectsJapanese) {
    for (auto [lang, jp] : {std::pair{"ja", true}, {"fr", false}, {"en", false}}) {
        engine::services::setLanguageOverride(lang);
        gmDat::init();
        EXPECT_EQ(gmDat::langJp(), jp) << lang;
    }
    engine::services::setLanguageOverride("");
}

} // namespace
