#pragma once
// The display language, fixed at launch.

struct gmDat {
    /// Japanese (true) or English content and voices.
    static bool now_lang_jp;
    /// now_lang_jp.
    static bool langJp() { return now_lang_jp; }
    /// Loads the settings and fixes the language, once, at launch (libInit). Defined
    /// by the launch (game/launch/gmDatInit.cpp), which sits above the settings it
    /// loads, so only the launch and what is above it may call it.
    static void init();
};
