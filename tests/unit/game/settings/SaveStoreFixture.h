#pragma once
// A save store in a fresh temporary folder, opened as start-up opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Prefs.h"
#include "engine/core/World.h"
#include "game/settings/libSave.h"

class SaveStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("elevator-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        reopen();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        engine::World::reset();
    }
    /// Reads the store from disk again, as the next run of the toy does.
    void reopen() {
        engine::Prefs::get().deleteAll();
        engine::Prefs::get().open(dir_.string());
    }
    std::filesystem::path dir_;
};
