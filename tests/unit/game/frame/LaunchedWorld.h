#pragma once
// A world after the launch sequence, with the toy's content registered and a save
// store in a temporary folder; frames are stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Content.h"
#include "engine/app/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "game/launch/libInit.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/game/frame/GameProcessFixture.h"

class LaunchedWorld : public FrameStepping<GameProcessFixture> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("elevator-frame-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::get().open(dir_.string());
        engine::Screen::setSize(1136, 640);
        content::registerAll();
        libInit::LoadManagerScene();
    }
    void TearDown() override {
        resetProcess(); // the objects may still save into the folder
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};
