// The game's statics go back to their start-up values with the engine's state, so a
// test that launched on a small screen in Japanese with the camera on leaves none of it.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "game/ads/libAdg.h"
#include "game/launch/gmProcess.h"
#include "game/settings/libSave.h"
#include "game/settings/paramDat.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libGame.h"

TEST(GameProcess, ResetPutsTheLaunchValuesTheSaveDataAndTheModesBack) {
    engine::Screen::setSafeArea({0, 0, 100, 100});
    libGame::setGmdisp(480, 320, 480, 320, 2.0f);
    libGame::o_srand(99);
    gmDat::now_lang_jp = false;
    paramDat::setWidth(480);
    paramDat::mode_camera = true;
    paramDat::_camera_num = 2;
    libSave::data_init = 1;
    libSave::other_data.assign(8, 5);
    libSave::otherd_max = 8;
    libAdg_First::_first_init = true;

    gmProcess::reset();

    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 960, 640}));
    EXPECT_EQ(libGame::sc_width, 960);
    EXPECT_EQ(libGame::gm_height, 640);
    EXPECT_EQ(libGame::safe_width, 960);
    EXPECT_EQ(libGame::gm_aspect, 1.5f);
    EXPECT_EQ(libGame::rn_holder, 1);
    EXPECT_TRUE(gmDat::now_lang_jp);
    EXPECT_EQ(paramDat::getWidth(), 960);
    EXPECT_FALSE(paramDat::mode_camera);
    EXPECT_EQ(paramDat::_camera_num, 0);
    EXPECT_EQ(libSave::data_init, 0);
    EXPECT_TRUE(libSave::other_data.empty());
    EXPECT_EQ(libSave::otherd_max, 32);
    EXPECT_FALSE(libAdg_First::_first_init);
}
