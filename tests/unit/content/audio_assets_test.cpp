// Every clip the game can ask for is shipped, decodes through SDL2_mixer as the
// game opens it, and is mastered so that nothing clips, the voices sit at one
// level, sounds start at once and the hum repeats without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Signal.h"
#include "game/audio/libSound.h"

namespace {

// The measures the clips were made with (tools/audiogen), so the shipped files are held
// to the levels the generator aimed at.
using audiogen::gatedLoudnessDb;
using audiogen::kRate;
using audiogen::Samples; // here: the left channel of a decoded clip
const std::string kAssets = ELEVATOR_ASSETS_DIR;

double toDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

/// Seconds until the clip first comes within `belowPeakDb` of its own peak.
double secondsToReach(const Samples& s, double belowPeakDb) {
    const float level = audiogen::peak(s) * float(std::pow(10.0, -belowPeakDb / 20.0));
    const auto first = std::find_if(s.begin(), s.end(), [level](float x) { return std::fabs(x) >= level; });
    return double(first - s.begin()) / kRate;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool isSpoken(const std::string& clip) {
    return startsWith(clip, "voice/") || startsWith(clip, "SE/se_voice_");
}

std::vector<std::string> listedClips() {
    std::ifstream in(kAssets + "/../tools/content/clip_names.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

class AudioAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
        names_ = listedClips();
        for (const std::string& name : names_)
            decoded_[name] = decode(name);
    }

    static void TearDownTestSuite() {
        decoded_.clear();
        Mix_CloseAudio();
        SDL_Quit();
    }

    /// Empty when the file is missing or does not decode.
    static Samples decode(const std::string& name) {
        const std::string path = kAssets + "/Audio/" + name + ".ogg";
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return {};
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        Samples left;
        for (Uint32 i = 0; i + 1 < chunk->alen / sizeof(Sint16); i += 2)
            left.push_back(pcm[i] / 32768.0f);
        Mix_FreeChunk(chunk);
        return left;
    }

    static inline std::vector<std::string> names_;
    static inline std::map<std::string, Samples> decoded_;
};

TEST_F(AudioAssets, TheClipListNamesEveryFolderOfTheGame) {
    // The list drives every other check here; an empty or unreadable list would pass them all.
    ASSERT_EQ(names_.size(), 136u);
    EXPECT_EQ(std::count_if(names_.begin(), names_.end(), [](auto& n) { return startsWith(n, "BGM/"); }), 1);
    EXPECT_EQ(std::count_if(names_.begin(), names_.end(), [](auto& n) { return startsWith(n, "SE/"); }), 24);
    EXPECT_EQ(std::count_if(names_.begin(), names_.end(), [](auto& n) { return startsWith(n, "voice/"); }),
              111);
}

TEST_F(AudioAssets, EveryListedClipDecodesToSound) {
    for (const std::string& name : names_) {
        const Samples& s = decoded_[name];
        ASSERT_FALSE(s.empty()) << name << ".ogg is missing or does not decode";
        EXPECT_GE(s.size(), std::size_t(kRate / 10)) << name << " is shorter than 0.1 s";
        EXPECT_GT(toDb(audiogen::peak(s)), -30.0) << name << " is nearly silent";
    }
}

TEST_F(AudioAssets, NoClipPeaksAboveMinusOneDbfs) {
    for (const std::string& name : names_) {
        EXPECT_LE(toDb(audiogen::peak(decoded_[name])), -1.0) << name;
    }
}

TEST_F(AudioAssets, VoicesAreWithinThreeDbOfEachOther) {
    std::string quietest, loudest;
    double low = 1e9, high = -1e9;
    for (const std::string& name : names_) {
        if (!isSpoken(name) || decoded_[name].empty()) continue;
        const double level = gatedLoudnessDb(decoded_[name]);
        if (level < low) {
            low = level;
            quietest = name;
        }
        if (level > high) {
            high = level;
            loudest = name;
        }
    }
    ASSERT_FALSE(quietest.empty());
    EXPECT_LE(high - low, 3.0) << "quietest " << quietest << " " << low << " dBFS, loudest " << loudest << " "
                               << high << " dBFS";
}

TEST_F(AudioAssets, SoundsStartAtOnceAndEndWithoutSilence) {
    struct Shape {
        const char* prefix;
        double belowPeakDb; // a sample this close to the clip's peak counts as sound
        double lead;        // longest stretch before the first sound, seconds
        double tail;        // longest stretch after the last sound, seconds; 0 for any
        double longest;     // seconds; 0 for any
    };
    // Voices answer a tap, so they are trimmed at both ends. Interface sounds are
    // blips with a sharp attack, over before the next tap.
    const Shape shapes[] = {
        {"voice/", 40.0, 0.010, 0.050, 0.0},
        {"SE/se_voice_", 40.0, 0.010, 0.050, 0.0},
        {"SE/se_ui_", 6.0, 0.010, 0.0, 1.0},
    };
    for (const Shape& shape : shapes) {
        int checked = 0;
        for (const std::string& name : names_) {
            Samples s = decoded_[name];
            if (!startsWith(name, shape.prefix) || s.empty()) continue;
            ++checked;
            const double seconds = double(s.size()) / kRate;
            EXPECT_LE(secondsToReach(s, shape.belowPeakDb), shape.lead) << name;
            std::reverse(s.begin(), s.end());
            if (shape.tail > 0) {
                EXPECT_LE(secondsToReach(s, shape.belowPeakDb), shape.tail) << name;
            }
            if (shape.longest > 0) {
                EXPECT_LE(seconds, shape.longest) << name;
            }
        }
        EXPECT_GT(checked, 0) << shape.prefix;
    }
}

// Fingers landing together make one touch sound, louder by their count up to a cap:
// even then it must peak no higher than any picture name.
TEST_F(AudioAssets, AStackOfTouchSoundsPeaksNoHigherThanAnyPictureName) {
    const double stacked = audiogen::peak(decoded_["SE/se_ui_touch"]) * libSound::SE_STACK_GAIN_MAX;
    int checked = 0;
    for (const std::string& name : names_)
        if (startsWith(name, "voice/")) {
            ++checked;
            EXPECT_LE(stacked, audiogen::peak(decoded_[name])) << name;
        }
    EXPECT_GT(checked, 0);
}

TEST_F(AudioAssets, TheHumLoopsWithoutAClick) {
    const Samples& hum = decoded_["BGM/se_elevator_loop"];
    ASSERT_GE(hum.size(), std::size_t(kRate)) << "the hum should be a loop of a second or more";
    // Played as a loop, the last sample is followed by the first: that step must
    // look like any other step of the waveform, not like a jump.
    double steps = 0.0;
    for (std::size_t i = 1; i < hum.size(); ++i)
        steps += std::fabs(hum[i] - hum[i - 1]);
    const double meanStep = steps / double(hum.size() - 1);
    EXPECT_LE(std::fabs(hum.back() - hum.front()), 2.0 * meanStep);
}

} // namespace
