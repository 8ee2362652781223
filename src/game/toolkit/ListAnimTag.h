/*
 * Gives compile-time strings to pass where a state tag is asked for; it holds no data of its own.
 */
#pragma once
// State tags of the fade animations.

struct ListAnimTag {
    static constexpr const char* DISPLAY_FADE_BG_LOOP = "Loop";
    static constexpr const char* DISPLAY_FADE_GROUP_END = "End";
    static constexpr const char* DISPLAY_FADE_GROUP_EXIT = "Exit";
    static constexpr const char* DISPLAY_FADE_GROUP_START = "Start";
    static constexpr const char* DISPLAY_FADE_GROUP_WAIT = "Wait";
};
