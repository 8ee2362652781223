#pragma once
// The fixed numbers of the elevator and the enumerations of floors, directions and
// options that the whole game shares. The enumerations are plain ints, because
// every per-floor and per-option table is indexed with them.
#include "engine/core/Math.h"

struct paramValue {
    struct FLOOR {
        enum : int { B2, B1, N1, N2, N3, N4, N5, N6, N7, R, max };
    };
    struct EV_MOVE {
        enum : int { down, stop, up };
    };
    struct OPT {
        enum : int { ev_button, ev_sort, ev_door, ev_openclose, announce, bg_chg, item, effect, max, camera };
    };
    struct O_EV_BTN {
        enum : int { pat1, pat2, pat3, pat4, max };
    };
    struct O_EV_SORT {
        enum : int { TATE, NN, max };
    };
    struct O_EV_DOOR {
        enum : int { pat1, pat2, pat3, pat4, max };
    };
    struct O_EV_OC {
        enum : int { pat1, pat2, pat3, pat4, max };
    };
    struct O_ANNOUNCE {
        enum : int { on, off, max };
    };
    struct O_BG {
        enum : int { bg1, bg2, bg3, max };
    };
    struct O_ITEM {
        enum : int { fruits, vegi, hiragana, alphab, number, non, max };
    };
    struct O_EFC {
        enum : int { star, maru, star2, maru2, onpu, max };
    };

    /// Patterns each option button cycles through, by OPT.
    static constexpr int OPTBTN_PAT_MAX[OPT::max] = {4, 2, 4, 4, 2, 3, 6, 5};

    static constexpr float OPTSET_CTT_MAX = 10.0f;
    static constexpr float CLOSE_CTT_MAX = 20.0f;
    static constexpr float DISP_TAP_MAX = 0.5f;
    static constexpr float EV_ANNOUNCE_TMAX = 10.0f;
    static constexpr int OPT_VOL_MAX = 5;
    static constexpr int BG_BC_MOVE_Y = -800;
    static constexpr int BG_BC_UNDER_PY = 1600;

    /// Floor-button positions on the panel: [buttons - 1][slot from the bottom].
    static const engine::Vec3 evNumberButton_Pos[10][10];
    /// Far-view layer positions: [layer][key floor B2, B1, N1, R].
    static const float BG_A_POS_Y[6][4];
};
