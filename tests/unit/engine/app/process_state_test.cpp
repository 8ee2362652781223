// A test that leaves the engine's process-wide state changed (a key held, a listener on
// the log, a fake backend, a small screen) leaves nothing behind for the next one once
// the process state is reset; the fixtures start from that reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Input.h"
#include "engine/app/Paths.h"
#include "engine/app/Prefs.h"
#include "engine/app/ProcessState.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Camera.h"
#include "engine/services/FakeCamera.h"
#include "engine/services/Network.h"
#include "engine/services/SystemLanguage.h"

using namespace engine;

namespace {
// What a test can leave behind, as a test would leave it.
void dirtyEverything(int& heard) {
    GameObject::create("left over");
    World::get().frame(0.1f);
    Time::setTimeScale(0.25f);
    Input::keyDown("Space");
    Input::fingerDown(3, {10, 10});
    Input::beginFrame();
    Screen::setSize(320, 200);
    Screen::setSafeArea({10, 10, 300, 180});
    Screen::setTargetFrameRate(30);
    Prefs::get().setInt("left", 1);
    paths::setAssets("/nonexistent/assets");
    paths::setUserData("/nonexistent/user");
    log::addListener([&heard](LogLevel, const std::string&) { ++heard; });
    log::setStderrEnabled(false);
    log::setDebugEnabled(!log::debugEnabled());
    services::Camera::install(std::make_unique<services::FakeCamera>());
    services::setReachabilityProbe([] { return true; });
    services::setLanguageOverride("xx");
    audio::setMasterVolume(0.5f);
    audio::setPlaybackListener(
        [&heard](const std::string&, const std::string&, const std::string&, int) { ++heard; });
}
} // namespace

TEST(ProcessState, ResetLeavesNothingOfWhatATestChanged) {
    const bool debugAtStart = log::debugEnabled();
    int heard = 0;
    dirtyEverything(heard);
    resetProcessState();

    EXPECT_EQ(World::get().findByName("left over"), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::keyPresses().empty());
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 960, 640}));
    EXPECT_EQ(Screen::targetFrameRate(), 60);
    EXPECT_EQ(Prefs::get().keyCount(), 0u);
    EXPECT_TRUE(Prefs::get().filePath().empty());
    EXPECT_NE(paths::assets(), "/nonexistent/assets");
    EXPECT_EQ(log::debugEnabled(), debugAtStart);
    EXPECT_STREQ(services::Camera::get().backendName(), "none");
    EXPECT_NE(services::systemLanguage(), "xx");
    EXPECT_EQ(audio::masterVolume(), 1);

    log::warning("after the reset");
    EXPECT_EQ(heard, 0) << "a listener of the last test still hears the log";
    EXPECT_FALSE(audio::deviceOpen());
}
