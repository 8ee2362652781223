#pragma once
// A test of the real audio device in a fresh process state and a folder of its own:
// SDL's disk driver records the mix into <dir>/out.raw, the background worker can be
// held (gate), and the log's lines at the levels kept are collected instead of printed.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "unit/engine/app/ProcessFixture.h"
#include "unit/engine/audio/AudioTestKit.h"
#include "unit/engine/audio/WorkerGate.h"

class DiskDeviceFixture : public ProcessFixture {
protected:
    /// Lines from `lowest` to `highest` go into `warnings`.
    DiskDeviceFixture(const char* name, engine::LogLevel lowest, engine::LogLevel highest)
        : name_(name), lowest_(lowest), highest_(highest) {}

    void SetUp() override {
        std::string tmpl = "/tmp/" + name_ + "-XXXXXX";
        dir = mkdtemp(tmpl.data());
        engine::log::setStderrEnabled(false);
        engine::log::addListener([this](engine::LogLevel level, const std::string& m) {
            if (level >= lowest_ && level <= highest_) warnings.push_back(m);
        });
        audiotest::useDiskDriver((dir / "out.raw").string());
        ASSERT_TRUE(engine::audio::openDevice());
    }
    void TearDown() override {
        gate.release();
        engine::audio::closeDevice();
        resetProcess();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::vector<std::string> warnings;
    audiotest::WorkerGate gate;

private:
    std::string name_;
    engine::LogLevel lowest_, highest_;
};
