/*
 * Runs scene changes through libSceneFade: the screen darkens, the scene is swapped, then the
 * screen clears, with a callback after each half. The tests time both halves with until(), which
 * steps frames until its condition holds and returns the seconds that took. The later cases use
 * the underlying fader, directly or through the scene fade, to check clamping and stopping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaunchedWorld.h"
#include "engine/core/Log.h"
#include "game/frame/libSceneFade.h"

namespace {

using SceneFade = LaunchedWorld;

TEST_F(SceneFade, ChangeDarkensLoadsAndClearsInHalfASecondEach) {
    libSceneFade& fade = *libSceneFade::Instance();
    std::vector<std::string> events;
    // Records the active scene at the moment of full darkness: the expected entry lacks
    // SceneTitle, so the callback comes before the swap, which shows one frame later.
    fade.FadeOutFinished = [&] { events.push_back("dark@" + engine::World::get().activeScene()->name()); };
    fade.FadeInFinished = [&] { events.push_back("clear"); };

    fade.Change("SceneTitle", 0.5f);
    EXPECT_TRUE(fade.IsFading());
    const float dark = until([&] { return !events.empty(); }, 2);
    EXPECT_NEAR(dark, 0.5f, 2 * kDt);
    frames(1);
    EXPECT_EQ(engine::World::get().activeScene()->name(), "SceneTitle");
    const float clear = until([&] { return events.size() == 2; }, 2);
    // One frame more tolerance than the dark half, since the frame stepped to see the new scene is
    // not part of this measurement.
    EXPECT_NEAR(clear, 0.5f, 3 * kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"dark@", "clear"}));
    EXPECT_FALSE(fade.IsFading());
    EXPECT_EQ(fade.CurrentSceneName(), "SceneTitle");
}

TEST_F(SceneFade, AChangeDuringAChangeIsDroppedWithAnError) {
    libSceneFade& fade = *libSceneFade::Instance();
    std::vector<std::string> errors;
    const int token = engine::log::addListener([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Error) errors.push_back(m);
    });
    fade.Change("SceneTitle", 0.5f);
    frames(3);
    fade.Change("SceneElevator", 0.5f);
    // Removed straight after the second Change, so the error has to be logged inside that call and
    // not in a later frame.
    engine::log::removeListener(token);
    EXPECT_EQ(errors, (std::vector<std::string>{"フェード中です！"}));
    until([&] { return !fade.IsFading(); }, 3);
    EXPECT_EQ(engine::World::get().activeScene()->name(), "SceneTitle");
}

TEST_F(SceneFade, ABigFrameEndsAFadeWithTheAlphaClamped) {
    auto& obj = engine::GameObject::create("group");
    libCanvasFade::Begin(obj, false, 0.1f);
    auto* fader = obj.getComponent<libCanvasFade>();
    ASSERT_NE(fader, nullptr) << "Begin adds a fader";
    EXPECT_NE(obj.getComponent<engine::ui::CanvasGroup>(), nullptr) << "and through it a canvas group";
    // One frame of 0.3 s is three times the 0.1 s fade; without the clamp the alpha would
    // overshoot 1.
    engine::World::get().frame(0.3f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f);
    EXPECT_FALSE(fader->IsFading());
}

TEST_F(SceneFade, StopLeavesTheAlphaPartWayAndTheSceneFadeCountsAsFading) {
    libSceneFade& fade = *libSceneFade::Instance();
    fade.Change("SceneTitle", 0.5f);
    frames(6);
    fade._fader->Stop();
    const float alpha = fade._fader->Alpha();
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    frames(10);
    EXPECT_FLOAT_EQ(fade._fader->Alpha(), alpha);
    EXPECT_TRUE(fade.IsFading());
}

} // namespace
