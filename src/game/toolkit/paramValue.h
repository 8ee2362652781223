#pragma once
// The fixed numbers of the elevator and the enumerations of floors, directions and
// options that the whole game shares. The enumerations are plain ints, because
// every per-floor and per-option table is indexed with them.
#include "engine/core/Math.h"

struct paramValue {
    /// The floors, bottom up: two basements, the ground floor (N1) to the seventh, the roof.
    struct FLOOR {
        enum : int { B2, B1, N1, N2, N3, N4, N5, N6, N7, R, max };
    };
    /// The car's travel direction.
    struct EV_MOVE {
        enum : int { down, stop, up };
    };
    /// The option buttons of the parents' panel, in the panel's order; camera is the
    /// scenery button's second meaning in the camera mode, not a button of its own.
    struct OPT {
        enum : int { ev_button, ev_sort, ev_door, ev_openclose, announce, bg_chg, item, effect, max, camera };
    };
    /// The button panel's designs.
    struct O_EV_BTN {
        enum : int { pat1, pat2, pat3, pat4, max };
    };
    /// The floor buttons' two arrangements on the panel.
    struct O_EV_SORT {
        enum : int { TATE, NN, max };
    };
    /// The door designs.
    struct O_EV_DOOR {
        enum : int { pat1, pat2, pat3, pat4, max };
    };
    /// The open and close buttons' designs.
    struct O_EV_OC {
        enum : int { pat1, pat2, pat3, pat4, max };
    };
    /// The spoken notice at the doors, on or off.
    struct O_ANNOUNCE {
        enum : int { on, off, max };
    };
    /// The sceneries behind the doors.
    struct O_BG {
        enum : int { bg1, bg2, bg3, max };
    };
    /// The flying illustrations: fruits, vegetables, kana, letters, numbers, or none.
    struct O_ITEM {
        enum : int { fruits, vegi, hiragana, alphab, number, non, max };
    };
    /// The touch sparkles' styles.
    struct O_EFC {
        enum : int { star, maru, star2, maru2, onpu, max };
    };

    /// Patterns each option button cycles through, by OPT.
    static constexpr int OPTBTN_PAT_MAX[OPT::max] = {4, 2, 4, 4, 2, 3, 6, 5};

    /// Game seconds the option button's ring takes to fill (the long press that opens the panel).
    static constexpr float OPTSET_CTT_MAX = 10.0f;
    /// Game seconds without a touch after which the open panel closes itself.
    static constexpr float CLOSE_CTT_MAX = 20.0f;
    /// Game seconds a finger rests on the car before the option button shows.
    static constexpr float DISP_TAP_MAX = 0.5f;
    /// Game seconds the idle car waits, its doors at rest, before a voice asks for a button (once).
    static constexpr float EV_ANNOUNCE_TMAX = 10.0f;
    /// The volume gauge's top level (levels 0..5).
    static constexpr int OPT_VOL_MAX = 5;
    /// Canvas units the scrolling background moves per floor up.
    static constexpr int BG_BC_MOVE_Y = -800;
    /// The scrolling background's position at the lowest floor (B2), in canvas units.
    static constexpr int BG_BC_UNDER_PY = 1600;

    /// Floor-button positions on the panel: [buttons - 1][slot from the bottom].
    static const engine::Vec3 evNumberButton_Pos[10][10];
    /// Far-view layer positions: [layer][key floor B2, B1, N1, R].
    static const float BG_A_POS_Y[6][4];
};
