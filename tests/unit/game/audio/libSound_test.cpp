/*
 * Drives the sound manager through its public calls and judges it by what the fixture collects:
 * playback reports, log lines, channel volumes and stored preferences. Each test puts its
 * preferences, recordings and extra clips in place first and calls makeSound() afterwards, because
 * the manager takes them in while it is set up. Game time then moves only through step(), in
 * frames of 10 ms, so delays, fades and waiting voices can be checked to within a frame or two.
 * The two loudness tests instead reopen the device on a file of their own, wait in real time and
 * measure the peak of the samples written.
 */
#include <SDL.h>

#include <limits>

#include "SoundFixture.h"

using Sound = SoundFixture;
using engine::LogLevel;
using Names = std::vector<std::string>;

TEST_F(Sound, SetUpGivesOneLoopingChannelAndTenOneShotsAtTheStoredVolumes) {
    engine::Prefs::get().setFloat(libSound::BGM_VOLUME_KEY, 0.8f);
    engine::Prefs::get().setFloat(libSound::SE_VOLUME_KEY, 0.6f);
    libSound& s = makeSound();
    // makeSound() creates the object as "sound", so the name and the persistent scene seen here
    // come from the manager's own set-up.
    EXPECT_EQ(s.gameObject().name(), "libSound");
    EXPECT_EQ(&s.gameObject().scene(), &engine::World::get().persistentScene());
    // One background source plus ten one-shot sources make the eleven.
    EXPECT_EQ(s.gameObject().getComponents<engine::audio::AudioSource>().size(), 11u);
    ASSERT_TRUE(s._bgmSource);
    EXPECT_TRUE(s._bgmSource->loop);
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0.8f);
    ASSERT_EQ(s._seSourceList.size(), 10u);
    for (auto& src : s._seSourceList)
        EXPECT_FLOAT_EQ(src->volume(), 0.6f);
    // These counts mirror the tones that the fixture's SetUp writes: nine effects, two backgrounds
    // and one voice. A tone added there changes them.
    EXPECT_EQ(s._seDic.size(), 9u);
    EXPECT_EQ(s._bgmDic.size(), 2u);
    EXPECT_EQ(s._voiceDic.size(), 1u);
    EXPECT_EQ(logs.count(LogLevel::Debug, "libsound_awake"), 1);

    // A second manager removes itself before building anything.
    auto& other = engine::GameObject::create("other");
    other.addComponent<libSound>();
    // No frame has been stepped since addComponent, so the duplicate must be gone by the time that
    // call returns.
    EXPECT_EQ(other.getComponent<libSound>(), nullptr);
    EXPECT_TRUE(other.getComponents<engine::audio::AudioSource>().empty());
    EXPECT_EQ(libSound::Instance(), &s);
}

TEST_F(Sound, AParentsRecordingReplacesTheShippedClip) {
    std::filesystem::create_directories(dir / "user" / libSound::SE_PATH);
    // A quarter of a second against the shipped second lets the clip length alone show which file
    // was loaded. se_b has no recording and keeps its shipped length, so the replacement goes clip
    // by clip.
    audiotest::writeTone((dir / "user" / libSound::SE_PATH / "se_a.wav").string(), 0.25f);
    libSound& s = makeSound();
    EXPECT_NEAR(s._seDic["se_a"]->length(), 0.25f, 0.01f);
    EXPECT_NEAR(s._seDic["se_b"]->length(), 1.0f, 0.01f);
}

TEST_F(Sound, ARecordingBeyondTheBoundsLeavesTheShippedClipPlayingAndSaysWhy) {
    const auto mine = dir / "user" / libSound::SE_PATH;
    std::filesystem::create_directories(mine);
    audiotest::writeWav((mine / "se_a.wav").string(), {1, 1, 1, 16, 4096, -1}); // 1 Hz: 180 s at 44.1 kHz
    // A readable tone under a name that no shipped clip has: it must be reported and must not
    // become a new entry in the dictionary.
    audiotest::writeTone((mine / "se_typo.wav").string(), 0.25f);
    libSound& s = makeSound();
    EXPECT_NEAR(s._seDic["se_a"]->length(), 1.0f, 0.01f);
    s.PlaySE("se_a", 0);
    EXPECT_EQ(starts("se"), std::vector<std::string>{"se_a"});
    // The whole line is compared, so a change to the wording or to the allowed range has to be
    // made here as well.
    EXPECT_EQ(logs.count(engine::LogLevel::Warning,
                         "audio: refusing the recording " + (mine / "se_a.wav").string() +
                             ": a sample rate of 1 Hz (8000 to 192000 allowed); the "
                             "shipped se_a plays instead"),
              1);
    EXPECT_EQ(
        logs.count(engine::LogLevel::Warning, "audio: ignoring " + (mine / "se_typo.wav").string() +
                                                  " in the recordings folder: not a clip name the toy uses"),
        1);
    EXPECT_EQ(s._seDic.count("se_typo"), 0u);
}

TEST_F(Sound, AnEffectWithoutDelayPlaysWithinTheCallAndADelayedOneOnTime) {
    libSound& s = makeSound();
    s.PlaySE("se_a", 0);
    // A negative delay counts as no delay.
    s.PlaySE("se_b", -1);
    EXPECT_EQ(starts("se"), (Names{"se_a", "se_b"}));

    played.clear();
    const double asked = engine::Time::time();
    s.PlaySE("se_ui_touch", 0.05f);
    EXPECT_TRUE(played.empty());
    // Four frames end at 0.04 s, before the delay is over; the two after them reach 0.06 s and
    // pass it. The tolerance of 0.011 lets the start fall up to one frame late.
    step(0.04f);
    EXPECT_TRUE(played.empty());
    step(0.02f);
    ASSERT_EQ(starts(), (Names{"se_ui_touch"}));
    EXPECT_NEAR(played[0].t - asked, 0.05, 0.011);
}

TEST_F(Sound, OverlappingDelayedEffectsEachPlayTheirOwnClip) {
    libSound& s = makeSound();
    s.PlaySE("se_a", 0.05f);
    s.PlaySE("se_b", 0.10f);
    // The field holds only the latest name, so each delayed request has to carry its own clip. If
    // the delayed start read this field, se_b would play twice and se_a not at all.
    EXPECT_EQ(s._nextSEName, "se_b");
    step(0.2f);
    EXPECT_EQ(starts(), (Names{"se_a", "se_b"}));
}

TEST_F(Sound, AVoiceNeverStartsWithinTheCall) {
    libSound& s = makeSound();
    s.PlayVoice("se_illust_fruits_01", 0);
    // Unlike an effect, a voice with a delay of 0 is only noted by the call; the next frame starts
    // it.
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(s._nextVName, "se_illust_fruits_01");
    step(0.01f);
    EXPECT_EQ(starts("voice"), (Names{"se_illust_fruits_01"}));
}

TEST_F(Sound, TheEleventhOverlappingEffectIsNotHeard) {
    libSound& s = makeSound();
    // Voices and effects share the pool.
    s.PlayVoice("se_illust_fruits_01", 0);
    step(0.01f);
    // The voice holds one channel and these nine effects take the rest. Each needs a frame of its
    // own, since the same clip asked for twice in one frame starts only once. About 0.1 s passes,
    // so none of the one-second clips has ended.
    for (int i = 0; i < 9; ++i) {
        s.PlaySE("se_a", 0);
        step(0.01f);
    }
    // With all ten channels busy the request is dropped: no playing clip is cut off for it, and no
    // warning is logged.
    s.PlaySE("se_b", 0);
    EXPECT_EQ(starts().size(), 10u);
    EXPECT_EQ(starts("se").back(), "se_a");
    EXPECT_FALSE(logs.any(LogLevel::Warning));

    // Once one has ended, a channel is free again.
    step(0.01f);
    for (auto& src : s._seSourceList)
        EXPECT_TRUE(src->isPlaying());
    // A channel from the middle of the list shows that the search takes whichever one is free, not
    // just the first or the last.
    s._seSourceList[3]->stop();
    s.PlaySE("se_b", 0);
    EXPECT_EQ(starts().back(), "se_b");
}

// Ten fingers landing together ask for ten touch sounds in one frame.
TEST_F(Sound, AnEffectAskedForAgainInItsFrameStartsOnceAndGrowsUpToTheCap) {
    libSound& s = makeSound();
    // Repeats within a frame are folded into the first start, so they use up neither channels nor
    // playback reports; they only raise its gain.
    for (int i = 0; i < 10; ++i)
        s.PlaySE("se_ui_touch", 0);
    EXPECT_EQ(starts(), Names{"se_ui_touch"});
    step(0.01f);
    s.PlaySE("se_ui_touch", 0);
    s.PlaySE("se_a", 0);
    EXPECT_EQ(starts(), (Names{"se_ui_touch", "se_ui_touch", "se_a"})) << "the next frame starts anew";

    // How loud the one that sounds comes out, by the number of fingers.
    auto peakOf = [&](int asks, const std::string& file) {
        step(1.1f); // the touch sound before has ended
        // Reopening the device on a new file keeps each measurement apart from the sounds of the
        // one before.
        engine::audio::closeDevice();
        audiotest::useDiskDriver((dir / file).string());
        EXPECT_TRUE(engine::audio::openDevice());
        for (int i = 0; i < asks; ++i)
            s.PlaySE("se_ui_touch", 0);
        for (int i = 0; i < 30; ++i) {
            // The device needs real time to write its samples, which stepped frames do not give
            // it. Thirty rounds of 10 ms cover about 0.3 s of the tone.
            SDL_Delay(10);
            engine::World::get().frame(0.01f);
        }
        // Closing the device ends the writing before the file is read.
        engine::audio::closeDevice();
        return audiotest::DiskOutput::read((dir / file).string()).peak();
    };
    const int one = peakOf(1, "one.raw");
    EXPECT_NEAR(one, 16383, 300); // the tone's own amplitude
    // Two asks already reach the cap, so ten must come out no louder than two. The tolerance is 2
    // percent of the single sound, about 327 for a peak of 16383.
    EXPECT_NEAR(peakOf(2, "two.raw"), one * libSound::SE_STACK_GAIN_MAX, one / 50);
    EXPECT_NEAR(peakOf(10, "ten.raw"), one * libSound::SE_STACK_GAIN_MAX, one / 50);
}

TEST_F(Sound, PictureNamesAreSaidOneAtATimeAndAStaleOneIsDropped) {
    // These names last 0.3 s, so two of them fit into the second stepped below.
    clip(libSound::VOICE_PATH, "se_illust_fruits_02", 0.3f);
    clip(libSound::VOICE_PATH, "se_illust_fruits_03", 0.3f);
    clip(libSound::VOICE_PATH, "se_illust_fruits_04", 0.3f);
    libSound& s = makeSound();
    auto voices = [&] {
        std::vector<std::pair<std::string, double>> v;
        for (auto& p : played)
            if (p.action == "play" && p.kind == "voice") v.emplace_back(p.clip, p.t);
        return v;
    };

    // Three pictures arrive together: the first is named at once, the last after it.
    const double t0 = engine::Time::time();
    for (const char* name : {"se_illust_fruits_02", "se_illust_fruits_03", "se_illust_fruits_04"})
        s.PlayVoice(name, 0);
    // fruits_02 starts in the first frame and holds the voice until about 0.31 s. fruits_03 waits,
    // is replaced by fruits_04 before it can start, and is never heard.
    step(1.0f);
    auto said = voices();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].first, "se_illust_fruits_02");
    EXPECT_NEAR(said[0].second - t0, 0.01, 0.011);
    EXPECT_EQ(said[1].first, "se_illust_fruits_04") << "the newer name took the waiting one's place";
    EXPECT_NEAR(said[1].second - said[0].second, 0.3, 0.021);

    // Behind a long name a short one waits only so long, and is never said late.
    played.clear();
    s.PlayVoice("se_illust_fruits_01", 0);
    // The long name lasts 1 s, so a name asked for at 0.2 s would have to wait about 0.8 s.
    // Stepping on to 1.4 s goes past the end of the long name and shows that the short one was
    // dropped, not merely delayed.
    step(0.2f);
    s.PlayVoice("se_illust_fruits_03", 0);
    step(1.2f);
    said = voices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].first, "se_illust_fruits_01");
    // Effects never wait for a voice.
    s.PlayVoice("se_illust_fruits_01", 0);
    step(0.1f);
    s.PlaySE("se_a", 0);
    EXPECT_EQ(starts("se"), Names{"se_a"});
}

TEST_F(Sound, TheSameBackgroundClipIsNotRestarted) {
    libSound& s = makeSound();
    s.PlayBGM("se_elevator_loop", 0.9f);
    step(0.1f);
    s.PlayBGM("se_elevator_loop", 0.9f);
    // The clip is 0.5 s long and 0.6 s pass in all, so it can still be playing at the end only
    // because it loops, and looping adds no second "play" report.
    step(0.5f);
    EXPECT_EQ(starts(), (Names{"se_elevator_loop"}));
    EXPECT_FALSE(s._isFadeOut);
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 1.0f);
    EXPECT_TRUE(s._bgmSource->isPlaying());
}

TEST_F(Sound, SwitchingTheBackgroundFadesTheOldClipOutThenStartsTheNew) {
    // A volume of 0.9 falling at 0.9 per second gives a fade of exactly one second.
    engine::Prefs::get().setFloat(libSound::BGM_VOLUME_KEY, 0.9f);
    libSound& s = makeSound();
    s.PlayBGM("se_elevator_loop", 0.9f);
    const double asked = engine::Time::time();
    s.PlayBGM("bgm_other", 0.9f);
    EXPECT_TRUE(s._isFadeOut);
    EXPECT_EQ(s._nextBGMName, "bgm_other");
    step(0.5f);
    // Halfway through, 0.5 s at 0.9 per second has taken off 0.45, and the new clip has not
    // started yet.
    EXPECT_NEAR(s._bgmSource->volume(), 0.9f - 0.5f * 0.9f, 0.01f);
    EXPECT_EQ(starts(), (Names{"se_elevator_loop"}));
    step(1.0f);
    ASSERT_EQ(starts(), (Names{"se_elevator_loop", "bgm_other"}));
    EXPECT_NEAR(played.back().t - asked, 1.0, 0.02); // 0.9 volume at 0.9 per second
    // The new clip starts at the full stored volume; only the old one is faded.
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0.9f);
    EXPECT_EQ(s._bgmSource->clip->name(), "bgm_other");
    EXPECT_TRUE(s._nextBGMName.empty());
}

TEST_F(Sound, StoppingTheBackgroundDuringAFadeOutCutsItAndEndsTheFade) {
    libSound& s = makeSound();
    s.PlayBGM("se_elevator_loop", 0.9f);
    s.PlayBGM("bgm_other", 0.9f);
    step(0.3f);
    s.StopBGM();
    EXPECT_FALSE(s._bgmSource->isPlaying());
    EXPECT_FALSE(s._isFadeOut);
    const float volume = s._bgmSource->volume();
    // A whole fade from full volume at 0.9 per second takes about 1.1 s, so two seconds would
    // reveal a fade still running or the waiting bgm_other starting after all.
    step(2.0f);
    EXPECT_EQ(starts(), (Names{"se_elevator_loop"}));
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), volume);
    EXPECT_EQ(played.back().action, "stop");
}

TEST_F(Sound, AFadeOutWithoutStopKeepsTheClipAtZeroAndAFadeInBringsItBack) {
    engine::Prefs::get().setFloat(libSound::BGM_VOLUME_KEY, 0.6f);
    libSound& s = makeSound();
    s.PlayBGM("se_elevator_loop", 0.9f);
    // The false keeps the source running when the fade reaches zero, so that a later fade-in can
    // raise the same playback again.
    s.FadeOutBGM(libSound::BGM_FADE_SPEED_RATE_HIGH, false);
    step(1.0f);
    EXPECT_TRUE(s._bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0);
    s.FadeInBGM(libSound::BGM_FADE_SPEED_RATE_LOW);
    step(1.0f);
    // The low rate raises the volume by 0.3 in one second, so the stored 0.6 is reached after two.
    // The third second would lead to 0.9 if the fade did not end at the stored volume.
    EXPECT_NEAR(s._bgmSource->volume(), 0.3f, 0.01f);
    step(2.0f);
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0.6f);
    EXPECT_FALSE(s._isFadeIn);
}

TEST_F(Sound, AMissingClipLogsOneLineAndChangesNothing) {
    struct Case {
        const char* what;
        void (*ask)(libSound&);
        const char* line;
    };
    // One row for each way of asking. Voices share the wording used for effects, while the
    // background has its own.
    const Case cases[] = {
        {"effect now", [](libSound& s) { s.PlaySE("nope", 0); }, "nopeという名前のSEがありません"},
        {"effect later", [](libSound& s) { s.PlaySE("nope", 0.05f); }, "nopeという名前のSEがありません"},
        {"effect at a volume", [](libSound& s) { s.PlaySE_V("nope", 0.2f, true); },
         "nopeという名前のSEがありません"},
        {"voice", [](libSound& s) { s.PlayVoice("nope", 0); }, "nopeという名前のSEがありません"},
        {"background", [](libSound& s) { s.PlayBGM("nope", 0.9f); }, "nopeという名前のBGMがありません"},
    };
    libSound& s = makeSound();
    // With a background playing, a wrongly accepted PlayBGM would show as a fade-out or a waiting
    // name.
    s.PlayBGM("se_elevator_loop", 0.9f);
    // Still pending while the cases run.
    s.PlaySE("se_a", 5);
    s.PlayVoice("se_illust_fruits_01", 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs.lines.clear();
        played.clear();
        c.ask(s);
        // This steps past the 0.05 s of the delayed case, so a second warning at the time it was
        // due would be counted too.
        step(0.1f);
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(logs.count(LogLevel::Warning, c.line), 1);
        EXPECT_TRUE(played.empty());
        EXPECT_EQ(s._nextSEName, "se_a");
        EXPECT_EQ(s._nextVName, "se_illust_fruits_01");
        EXPECT_TRUE(s._nextBGMName.empty());
        EXPECT_FALSE(s._isFadeOut);
        EXPECT_FALSE(s._seSource_last);
    }
}

TEST_F(Sound, AnEffectAtItsOwnVolumeKeepsThatChannelAndCanBeStopped) {
    libSound& s = makeSound();
    s.PlaySE("se_a", 0);
    s.PlaySE_V("se_b", 0.3f, false);
    ASSERT_TRUE(s._seSource_last);
    // se_a holds channel 0, so se_b takes channel 1. stopSE_L acts on this remembered channel only
    // and leaves se_a playing.
    EXPECT_EQ(s._seSource_last.get(), s._seSourceList[1].get());
    EXPECT_FLOAT_EQ(s._seSourceList[1]->volume(), 0.3f);
    s.stopSE_L();
    EXPECT_FALSE(s._seSourceList[1]->isPlaying());
    EXPECT_TRUE(s._seSourceList[0]->isPlaying());
}

TEST_F(Sound, ChangingTheVolumesAppliesAndStoresThem) {
    libSound& s = makeSound();
    s.ChangeVolume(0.4f, 0.7f);
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0.4f);
    for (auto& src : s._seSourceList)
        EXPECT_FLOAT_EQ(src->volume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::Prefs::get().getFloat(libSound::BGM_VOLUME_KEY), 0.4f);
    EXPECT_FLOAT_EQ(engine::Prefs::get().getFloat(libSound::SE_VOLUME_KEY), 0.7f);
    s.ChangeVolumeBGM(0.1f);
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0.1f);
    // ChangeVolumeBGM alters the playing source only; the stored value is still the one from
    // ChangeVolume.
    EXPECT_FLOAT_EQ(engine::Prefs::get().getFloat(libSound::BGM_VOLUME_KEY), 0.4f);
}

TEST_F(Sound, AVolumeThatIsNoVolumeFallsBackAndIsSaid) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto saidNoVolume = [&] {
        int n = 0;
        for (auto& [level, msg] : logs.lines)
            n += level == LogLevel::Warning && msg.find("is not a volume") != std::string::npos;
        return n;
    };
    struct Case {
        float stored, expected;
    };
    libSound* last = nullptr;
    // With no earlier volume to keep, NaN becomes 1, as does anything above the range; values
    // below it, even minus infinity, become 0.
    for (const Case& c : {Case{nan, 1.0f}, {7.0f, 1.0f}, {-1.0f, 0.0f}, {-inf, 0.0f}}) {
        SCOPED_TRACE(c.stored);
        // A manager left from the previous round would make the new one remove itself, so the
        // world is emptied first.
        engine::World::reset();
        logs.lines.clear();
        engine::Prefs::get().setFloat(libSound::BGM_VOLUME_KEY, c.stored);
        engine::Prefs::get().setFloat(libSound::SE_VOLUME_KEY, c.stored);
        libSound& s = makeSound();
        EXPECT_FLOAT_EQ(s._bgmSource->volume(), c.expected);
        EXPECT_FLOAT_EQ(s._seSourceList[0]->volume(), c.expected);
        EXPECT_FLOAT_EQ(engine::Prefs::get().getFloat(libSound::BGM_VOLUME_KEY), c.expected) << "repaired";
        EXPECT_FLOAT_EQ(engine::Prefs::get().getFloat(libSound::SE_VOLUME_KEY), c.expected);
        // One warning for the background volume and one for the effects.
        EXPECT_EQ(saidNoVolume(), 2);
        // The world is not reset after the last round, so this manager stays alive for the checks
        // below.
        last = &s;
    }

    libSound& s = *last;
    s.ChangeVolume(0.4f, 0.7f);
    logs.lines.clear();
    s.ChangeVolume(nan, 3.0f);
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0.4f) << "a NaN keeps the volume there was";
    EXPECT_FLOAT_EQ(s._seSourceList[0]->volume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Prefs::get().getFloat(libSound::BGM_VOLUME_KEY), 0.4f);
    EXPECT_FLOAT_EQ(engine::Prefs::get().getFloat(libSound::SE_VOLUME_KEY), 1.0f);
    s.ChangeVolumeBGM(nan);
    EXPECT_FLOAT_EQ(s._bgmSource->volume(), 0.4f);
    // Counted since the logs were cleared after the valid change: the NaN and the 3.0 given to
    // ChangeVolume, then the NaN given to ChangeVolumeBGM.
    EXPECT_EQ(saidNoVolume(), 3);
}

// The options panel's level scales what really comes out.
TEST_F(Sound, TheVolumeLevelScalesTheWholeOutput) {
    auto peakAt = [&](float gain, const std::string& file) {
        engine::audio::closeDevice();
        audiotest::useDiskDriver((dir / file).string());
        EXPECT_TRUE(engine::audio::openDevice());
        engine::audio::setMasterVolume(gain);
        // The manager is built once, before the first measurement, and goes on working across each
        // closing and reopening of the device.
        libSound::Instance()->PlaySE("se_ui_touch", 0);
        for (int i = 0; i < 30; ++i) {
            SDL_Delay(10);
            engine::World::get().frame(0.01f);
        }
        engine::audio::closeDevice();
        return audiotest::DiskOutput::read((dir / file).string()).peak();
    };
    makeSound();
    const int full = peakAt(1.0f, "full.raw");
    const int low = peakAt(0.2f, "low.raw");
    const int none = peakAt(0.0f, "none.raw");
    EXPECT_NEAR(full, 16383, 300); // the tone's own amplitude
    // A gain of 0.2 brings 16383 down to about 3277, with a tolerance of about 327.
    EXPECT_NEAR(low, full / 5, full / 50);
    EXPECT_EQ(none, 0);
}
