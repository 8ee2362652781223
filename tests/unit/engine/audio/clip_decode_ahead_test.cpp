// Clips decoded ahead by the background worker, and the same-thread path when a
// clip is played before the worker got to it.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Background.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "unit/engine/audio/AudioTestKit.h"
#include "unit/engine/audio/DiskDeviceFixture.h"

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

namespace {

using Clips = std::map<std::string, ClipPtr>;

class ClipDecodeAheadTest : public DiskDeviceFixture {
protected:
    ClipDecodeAheadTest() : DiskDeviceFixture("clip-ahead", LogLevel::Warning, LogLevel::Warning) {}

    /// A folder of `n` short tones named <prefix>0 … <prefix>n-1.
    std::string folder(const std::string& name, int n, const std::string& prefix = "tone") {
        fs::create_directories(dir / name);
        for (int i = 0; i < n; ++i)
            audiotest::writeTone((dir / name / (prefix + std::to_string(i) + ".wav")).string(), 0.3f,
                                 300.0f + 20.0f * float(i));
        return (dir / name).string();
    }
    static std::size_t aheadCount(const Clips& clips) {
        std::size_t n = 0;
        for (const auto& [name, clip] : clips)
            n += clip->decodedAhead() ? 1 : 0;
        return n;
    }
    static std::size_t sampleBytes(const Clips& clips) {
        std::size_t n = 0;
        for (const auto& [name, clip] : clips)
            n += clip->chunk() ? clip->chunk()->alen : 0;
        return n;
    }
};

TEST_F(ClipDecodeAheadTest, TheWorkerDecodesEveryClipOfAFolder) {
    const std::size_t before = decoded::bytes();
    Clips clips = loadFolder(folder("voice", 12));
    background::waitIdle();
    ASSERT_EQ(clips.size(), 12u);
    EXPECT_EQ(aheadCount(clips), 12u);
    EXPECT_EQ(decoded::bytes() - before, sampleBytes(clips));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ClipDecodeAheadTest, AClipPlayedBeforeTheWorkerGotToItPlaysAtOnceAndIsNotDecodedAgain) {
    const std::size_t before = decoded::bytes();
    gate.close();
    Clips clips = loadFolder(folder("voice", 6));
    auto& source = GameObject::create("speaker").addComponent<AudioSource>();
    source.playOnAwake = false;
    const ClipPtr early = clips.at("tone3");
    source.playOneShot(early); // the worker is held: this thread decodes it
    EXPECT_TRUE(source.isPlaying());
    Mix_Chunk* const samples = early->chunk();
    ASSERT_NE(samples, nullptr);

    gate.release();
    background::waitIdle();
    EXPECT_EQ(early->chunk(), samples);
    EXPECT_FALSE(early->decodedAhead());
    EXPECT_EQ(aheadCount(clips), 5u);
    EXPECT_EQ(decoded::bytes() - before, sampleBytes(clips)); // nothing decoded twice
}

TEST_F(ClipDecodeAheadTest, AClipThatCannotBeDecodedIsLoggedOnceWhenPlayedAndPlaysNothing) {
    const std::string voice = folder("voice", 2);
    std::ofstream(voice + "/broken.ogg") << "this is not a recording";
    Clips clips = loadFolder(voice);
    background::waitIdle();
    auto& source = GameObject::create("speaker").addComponent<AudioSource>();
    source.playOnAwake = false;
    source.playOneShot(clips.at("broken"));
    source.playOneShot(clips.at("broken"));
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("broken.ogg"), std::string::npos);
    EXPECT_EQ(aheadCount(clips), 2u);
}

// Stopping with the worker half-way: what it decoded stays, the rest is dropped from
// its queue and decodes on first play instead.
TEST_F(ClipDecodeAheadTest, StoppingWithTheWorkerHalfWayDropsTheRestWhichDecodesOnFirstPlay) {
    struct Stopper {
        const char* what;
        std::function<void()> stop;
    };
    const Stopper stoppers[] = {{"closing the device", [] { closeDevice(); }},
                                {"resetting the world", [] { World::reset(); }}};
    int round = 0;
    for (const Stopper& s : stoppers) {
        SCOPED_TRACE(s.what);
        const std::string n = std::to_string(round++);
        Clips first = loadFolder(folder("first" + n, 4));
        gate.close();
        Clips rest = loadFolder(folder("rest" + n, 8));
        while (aheadCount(first) < first.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The worker is inside the gate job now; it ends while the stop waits.
        std::thread opener([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            gate.release();
        });
        s.stop();
        opener.join();
        EXPECT_EQ(background::pending(), 0u);
        EXPECT_EQ(aheadCount(rest), 0u);

        ASSERT_TRUE(openDevice());
        for (const auto& [name, clip] : rest)
            EXPECT_NE(clip->chunk(), nullptr) << name;
        EXPECT_EQ(aheadCount(rest), 0u);
    }
}

// A device left to its first use: clips asked to decode ahead wait for it, and are
// decoded once it opens, however it opens (the program's own call, or a sound).
TEST_F(ClipDecodeAheadTest, ClipsWaitForADeviceLeftToItsFirstUseAndDecodeOnceItOpens) {
    struct Opener {
        const char* what;
        std::function<void(const Clips&)> open;
    };
    const Opener openers[] = {{"opened by the program", [](const Clips&) { ASSERT_TRUE(openDevice()); }},
                              {"opened by a sound", [](const Clips& clips) {
                                   auto& source = GameObject::create("speaker").addComponent<AudioSource>();
                                   source.playOnAwake = false;
                                   source.playOneShot(clips.at("tone1"));
                                   EXPECT_TRUE(source.isPlaying());
                               }}};
    int round = 0;
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.what);
        closeDevice();
        openDeviceOnFirstUse();
        Clips clips = loadFolder(folder("voice" + std::to_string(round++), 4));
        background::waitIdle();
        EXPECT_EQ(aheadCount(clips), 0u);
        o.open(clips);
        background::waitIdle();
        EXPECT_GE(aheadCount(clips), 3u); // the one a sound played first is decoded by its player
        for (const auto& [name, clip] : clips)
            EXPECT_NE(clip->chunk(), nullptr) << name;
    }
    EXPECT_TRUE(warnings.empty());
}

} // namespace
