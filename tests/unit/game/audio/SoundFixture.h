#pragma once
// A sound manager over a small assets folder of its own (tones written here), the
// disk audio driver, a fresh save store and every playback report collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Paths.h"
#include "engine/app/Prefs.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/libSound.h"
#include "game/settings/libSave.h"
#include "game/settings/paramSave.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/audio/AudioTestKit.h"
#include "unit/game/frame/GameProcessFixture.h"
#include "unit/game/toolkit/LogCapture.h"

struct Played {
    std::string action, kind, clip;
    double t; // game time of the report
};

class SoundFixture : public FrameStepping<GameProcessFixture> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sound-test-XXXXXX";
        dir = mkdtemp(tmpl);
        for (const char* folder : {libSound::BGM_PATH, libSound::SE_PATH, libSound::VOICE_PATH})
            std::filesystem::create_directories(dir / "assets" / folder);
        engine::paths::setAssets((dir / "assets").string());
        engine::paths::setUserData((dir / "user").string());
        engine::Prefs::get().open(engine::paths::userData());
        libSave::dataInit(paramSave::all_max, 4);
        paramSave::dInit(false);

        for (const char* name :
             {"se_ui_touch", "se_ui_ok1", "se_a", "se_b", "se_chime_a_up", "se_chime_d_down",
              "se_voice_door_open_en", "se_voice_door_open_jp", "se_voice_floor_up_en"})
            clip(libSound::SE_PATH, name, 1.0f);
        clip(libSound::BGM_PATH, "se_elevator_loop", 0.5f);
        clip(libSound::BGM_PATH, "bgm_other", 0.5f);
        clip(libSound::VOICE_PATH, "se_illust_fruits_01", 1.0f);

        audiotest::useDiskDriver((dir / "out.raw").string());
        // Frames here are stepped far faster than real time, as headless runs are.
        engine::audio::useGameClock(true);
        ASSERT_TRUE(engine::audio::openDevice());
        engine::audio::setPlaybackListener(
            [this](const std::string& a, const std::string& k, const std::string& c, int) {
                played.push_back({a, k, c, engine::Time::time()});
            });
    }
    void TearDown() override {
        resetProcess(); // the device and the objects let go of the clips before they go
        std::filesystem::remove_all(dir);
    }

    void clip(const char* folder, const std::string& name, float seconds) {
        audiotest::writeTone((dir / "assets" / folder / (name + ".wav")).string(), seconds);
    }
    libSound& makeSound() { return engine::GameObject::create("sound").addComponent<libSound>(); }

    /// Game time advances in steps of 10 ms, without waiting for real time.
    void step(float seconds) { frames(static_cast<int>(seconds / 0.01f + 0.5f), 0.01f); }
    std::vector<std::string> starts(const std::string& kind = "") const {
        std::vector<std::string> names;
        for (auto& p : played)
            if (p.action == "play" && (kind.empty() || p.kind == kind)) names.push_back(p.clip);
        return names;
    }

    std::filesystem::path dir;
    std::vector<Played> played;
    LogCapture logs;
};
