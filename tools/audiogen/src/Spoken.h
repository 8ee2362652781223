#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Speech.h"

namespace audiogen {

/// A clip that espeak-ng speaks: where it goes under assets/Audio and what is said.
struct SpokenClip {
    std::string path; ///< "SE/se_voice_button_jp"
    Utterance utterance;
};
using SpokenClips = std::vector<SpokenClip>;

inline constexpr const char* kJapaneseVoice = "ja+f4";
inline constexpr const char* kEnglishVoice = "en-us+f4";

/// The five announcements of the car, each in Japanese and in English.
SpokenClips announcements();

/// The name of every illustration, in Japanese, as listed in the illustration
/// table (tools/content/illustrations.json): one clip per item, named by its "clip".
SpokenClips illustrationVoices(const std::filesystem::path& table);

} // namespace audiogen
