#pragma once
// The display language, fixed at launch.

struct gmDat {
    /// Japanese (true) or English content and voices.
    static bool now_lang_jp;
    static bool langJp() { return now_lang_jp; }
    /// The settings and the language at launch. Defined with the settings, which it
    /// loads (game/settings/).
    static void init();
};
