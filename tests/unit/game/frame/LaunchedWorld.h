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
#include "unit/game/frame/GameProcessFixture.h"

class LaunchedWorld : public GameProcessFixture {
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
    static constexpr float kDt = 1.0f / 60;
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::World::get().frame(kDt);
    }
    /// Steps frames until `done` holds or `seconds` pass; the seconds it took.
    template <class F> float until(F done, float seconds) {
        float t = 0;
        while (!done() && t < seconds) {
            engine::World::get().frame(kDt);
            t += kDt;
        }
        return t;
    }
    std::filesystem::path dir_;
};
