/*
 * Compile-time folder strings, none ending in a slash, so whoever joins a file name to one adds
 * the separator.
 */
#pragma once
// Resource folders, relative to the assets folder.

struct ListResDir {
    static constexpr const char* AUDIO = "Audio";
    static constexpr const char* AUDIO_BGM = "Audio/BGM";
    static constexpr const char* AUDIO_SE = "Audio/SE";
    static constexpr const char* AUDIO_VOICE = "Audio/voice";
    static constexpr const char* IMG = "img";
    static constexpr const char* PREFABS = "Prefabs";
};
