/*
 * Pairs each fixed lift phrase with the Japanese and the English voice and returns the clips to be
 * spoken. Nothing is synthesised here: the result holds only clip paths, voices and texts.
 */
#include "Spoken.h"

namespace audiogen {

namespace {

struct Announcement {
    const char* name;
    const char* japanese; // kana only; the spaces give espeak-ng a breath between phrases
    const char* english;
};

const Announcement kAnnouncements[] = {
    {"se_voice_button", "ボタンを おしてね", "Please press a button."},
    {"se_voice_door_close", "ドアが しまります", "The doors are closing."},
    {"se_voice_door_open", "ドアが ひらきます", "The doors are opening."},
    {"se_voice_floor_down", "したに まいります", "Going down."},
    {"se_voice_floor_up", "うえに まいります", "Going up."},
};

} // namespace

SpokenClips announcements() {
    SpokenClips clips;
    for (const Announcement& a : kAnnouncements) {
        // The row se_voice_floor_up, for example, yields SE/se_voice_floor_up_jp and
        // SE/se_voice_floor_up_en.
        const std::string base = std::string("SE/") + a.name;
        clips.push_back({base + "_jp", {kJapaneseVoice, a.japanese}});
        clips.push_back({base + "_en", {kEnglishVoice, a.english}});
    }
    return clips;
}

} // namespace audiogen
