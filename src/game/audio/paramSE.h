#pragma once
// Sounds by situation: callers name a pattern and these turn it into a clip name
// from the announcement setting, the door design and the language, read at the
// moment of the call, and hand it to the sound manager.
#include <string>

struct paramSE {
    struct PAT {
        enum : int {
            all_oky,
            all_okn,
            all_pi,
            all_non,
            all_back,
            all_efc,
            ev_finish_down,
            ev_finish_up,
            ev_v_button,
            ev_v_doorclose,
            ev_v_dooropen,
            ev_v_floordown,
            ev_v_floorup,
            ev_loop,
            ev_start,
            ev_end,
            ev_door,
        };
    };

    /// Plays the pattern's clip after `delay` seconds (now when <= 0); silent patterns do nothing.
    static void play(int pat, float delay);
    /// The pattern's clip under the current settings and language; empty when it has none.
    static std::string clipName(int pat);
};

struct paramBGM {
    struct PAT {
        enum : int { ev_loop };
    };

    /// Starts the pattern's looping clip (not restarted when it already plays).
    static void play(int pat);
    /// Stops the looping clip at once.
    static void stop();
};
