/*
 * Maps a pattern number to a clip name and hands that to libSound, one-shot effects and the
 * looping background alike. The background has one fixed name, while effect names can vary with
 * the settings. Without a libSound instance nothing plays.
 */
#include "game/audio/paramSE.h"

#include "game/audio/libSound.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/paramValue.h"

namespace {
std::string byLanguage(const char* stem) { return std::string(stem) + (gmDat::now_lang_jp ? "_jp" : "_en"); }

// The door design picks one of four chimes.
std::string chime(const char* direction) {
    const int door = paramSave::designOf(paramSave::OTHERD_OPT_DOOR);
    // Design 0 gives the letter a, so design 2 with "up" gives se_chime_c_up.
    return std::string("se_chime_") + static_cast<char>('a' + door) + "_" + direction;
}
} // namespace

std::string paramSE::clipName(int pat) {
    const bool announce = paramSave::dGet(paramSave::OTHERD_OPT_ANNOUNCE) == paramValue::O_ANNOUNCE::on;
    // Relies on the enum's order: the spoken patterns start at ev_v_button, and a pattern placed
    // after it is silent too while announcements are off.
    if (!announce && pat >= PAT::ev_v_button) return "";
    switch (pat) {
    case PAT::all_oky: return "se_ui_ok1";
    case PAT::all_okn: return "se_ui_ok2";
    case PAT::all_pi: return "se_ui_touch";
    case PAT::all_back: return "se_ui_back";
    case PAT::all_efc: return "se_ui_effect";
    case PAT::ev_finish_down: return chime("down");
    case PAT::ev_finish_up: return chime("up");
    case PAT::ev_v_button: return byLanguage("se_voice_button");
    case PAT::ev_v_doorclose: return byLanguage("se_voice_door_close");
    case PAT::ev_v_dooropen: return byLanguage("se_voice_door_open");
    case PAT::ev_v_floordown: return byLanguage("se_voice_floor_down");
    case PAT::ev_v_floorup: return byLanguage("se_voice_floor_up");
    default: return "";
    }
}

void paramSE::play(int pat, float delay) {
    std::string clip = clipName(pat);
    // A silent pattern ends here, so libSound is not asked for a clip without a name.
    if (clip.empty()) return;
    if (libSound* sound = libSound::Instance()) sound->PlaySE(clip, delay);
}

void paramBGM::play(int pat) {
    if (pat != PAT::ev_loop) return;
    if (libSound* sound = libSound::Instance())
        sound->PlayBGM("se_elevator_loop", libSound::BGM_FADE_SPEED_RATE_HIGH);
}

void paramBGM::stop() {
    if (libSound* sound = libSound::Instance()) sound->StopBGM();
}
