/*
 * Checks how a sound pattern is turned into a clip, first as a bare name and then as playback
 * through the sound manager. The choice depends on global state, namely two stored settings and
 * the language flag, so apply() has to run before clipName() or play(). Patterns without a sound
 * give an empty name, which play() must pass over quietly. The last test covers the background
 * hum, which has its own play and stop.
 */
#include "SoundFixture.h"
#include "game/audio/paramSE.h"
#include "game/toolkit/gmDat.h"

using P = paramSE::PAT;

namespace {
// An announce of 0 means spoken announcements are on and 1 means off. door picks the chime, 0 to 3
// for a to d, and jp picks the _jp or _en ending of the spoken clips.
struct Settings {
    int announce, door;
    bool jp;
};
void apply(const Settings& s) {
    paramSave::dSet(paramSave::OTHERD_OPT_ANNOUNCE, s.announce);
    paramSave::dSet(paramSave::OTHERD_OPT_DOOR, s.door);
    gmDat::now_lang_jp = s.jp;
}
} // namespace

// The language flag is a plain global that outlives a test, so it is put back to Japanese here for
// the tests that follow.
class SoundSelection : public SoundFixture {
protected:
    void TearDown() override {
        gmDat::now_lang_jp = true;
        SoundFixture::TearDown();
    }
};

TEST_F(SoundSelection, PatternsNameTheirClipsBySettingsAndLanguage) {
    struct Row {
        Settings settings;
        int pat;
        const char* clip;
    };
    // For example, door 3 with ev_finish_up gives se_chime_d_up in either language, while
    // ev_v_button follows the language and ignores the door. No manager is built, so a row may
    // name a clip for which the fixture has no tone.
    const Row rows[] = {
        {{0, 0, true}, P::all_oky, "se_ui_ok1"},
        {{0, 0, true}, P::all_okn, "se_ui_ok2"},
        {{0, 0, true}, P::all_pi, "se_ui_touch"},
        {{0, 0, true}, P::all_back, "se_ui_back"},
        {{0, 0, true}, P::all_efc, "se_ui_effect"},
        {{0, 0, true}, P::ev_finish_down, "se_chime_a_down"},
        {{0, 1, true}, P::ev_finish_up, "se_chime_b_up"},
        {{0, 2, true}, P::ev_finish_down, "se_chime_c_down"},
        {{0, 3, true}, P::ev_finish_up, "se_chime_d_up"},
        // A door design only a damaged store holds chimes as the first design does.
        {{0, 4, true}, P::ev_finish_up, "se_chime_a_up"},
        {{0, -1, true}, P::ev_finish_down, "se_chime_a_down"},
        {{0, 0, true}, P::ev_v_button, "se_voice_button_jp"},
        {{0, 0, false}, P::ev_v_button, "se_voice_button_en"},
        {{0, 0, true}, P::ev_v_doorclose, "se_voice_door_close_jp"},
        {{0, 0, false}, P::ev_v_dooropen, "se_voice_door_open_en"},
        {{0, 0, false}, P::ev_v_floordown, "se_voice_floor_down_en"},
        {{0, 0, true}, P::ev_v_floorup, "se_voice_floor_up_jp"},
        // Announcements off silence the spoken patterns only.
        {{1, 0, true}, P::ev_v_floorup, ""},
        {{1, 0, false}, P::ev_v_doorclose, ""},
        {{1, 3, true}, P::ev_finish_up, "se_chime_d_up"},
        {{1, 0, true}, P::all_pi, "se_ui_touch"},
        {{0, 0, true}, P::all_non, ""},
        {{0, 0, true}, P::ev_loop, ""},
        {{0, 0, true}, P::ev_start, ""},
        {{0, 0, true}, P::ev_end, ""},
        {{0, 0, true}, P::ev_door, ""},
        {{0, 0, true}, 17, ""},
        {{0, 0, true}, -1, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.pat) + " announce " + std::to_string(r.settings.announce) + " door " +
                     std::to_string(r.settings.door) + (r.settings.jp ? " jp" : " en"));
        apply(r.settings);
        EXPECT_EQ(paramSE::clipName(r.pat), r.clip);
    }
}

TEST_F(SoundSelection, AnAnnouncementPlaysThroughTheSoundManagerAfterItsDelay) {
    makeSound();
    apply({0, 0, false});
    paramSE::play(P::ev_v_dooropen, 0.05f);
    EXPECT_TRUE(played.empty());
    // Six frames of 10 ms pass the 0.05 s delay.
    step(0.06f);
    EXPECT_EQ(starts("se"), (std::vector<std::string>{"se_voice_door_open_en"}));
}

TEST_F(SoundSelection, WithAnnouncementsOffTheChimeStillSounds) {
    makeSound();
    apply({1, 3, true});
    // Both requests fall due together, so the single start below shows that only the spoken one
    // was silenced.
    paramSE::play(P::ev_v_floorup, 0.05f);
    paramSE::play(P::ev_finish_down, 0.05f);
    step(0.1f);
    EXPECT_EQ(starts(), (std::vector<std::string>{"se_chime_d_down"}));
}

TEST_F(SoundSelection, SilentPatternsPlayNothingAndLogNothing) {
    makeSound();
    apply({0, 0, true});
    // The unary plus turns each pattern into a plain int value for the list.
    for (int pat : {+P::all_non, +P::ev_start, +P::ev_end, +P::ev_door, +P::ev_loop})
        paramSE::play(pat, 0);
    step(0.1f);
    EXPECT_TRUE(played.empty());
    // An empty name handed on to the sound manager would be logged as a missing clip.
    EXPECT_FALSE(logs.any(engine::LogLevel::Warning));
    EXPECT_FALSE(logs.any(engine::LogLevel::Error));
}

TEST_F(SoundSelection, TheHumStartsOnceAndStopsAtOnce) {
    libSound& s = makeSound();
    paramBGM::play(paramBGM::PAT::ev_loop);
    step(0.1f);
    paramBGM::play(paramBGM::PAT::ev_loop);
    // Neither the repeated call nor this one may add a start or interrupt the hum.
    paramBGM::play(1);
    step(0.1f);
    EXPECT_EQ(starts("bgm"), (std::vector<std::string>{"se_elevator_loop"}));
    paramBGM::stop();
    // No frame is stepped after stop(), so the hum has to end within the call, without a fade.
    EXPECT_FALSE(s._bgmSource->isPlaying());
}
