#pragma once
// A save store in a fresh temporary folder, opened as start-up opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Prefs.h"
#include "engine/core/World.h"
#include "game/settings/libSave.h"
#include "unit/game/frame/GameProcessFixture.h"

class SaveStoreFixture : public GameProcessFixture {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("elevator-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        reopen();
    }
    void TearDown() override {
        resetProcess(); // the objects may still save into the folder
        std::filesystem::remove_all(dir_);
    }
    /// Reads the store from disk again, as the next run of the toy does.
    void reopen() {
        engine::Prefs::get().deleteAll();
        engine::Prefs::get().open(dir_.string());
    }
    std::filesystem::path dir_;
};
