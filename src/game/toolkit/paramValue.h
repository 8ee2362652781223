#pragma once
// The fixed numbers of the elevator and the enumerations of floors, directions and
// options that the whole game shares. The enumerations are plain ints, because
// every per-floor and per-option table is indexed with them.
#include "engine/core/Math.h"

// The options of the parents' panel, one row each, in panel order:
//   X(name, slot, patterns)
// name is the option's OPT enumerator and its name in the logs; slot the save slot it
// is kept in (a paramSave::DAT, read only where the settings are known, see
// paramSave::OPT_SLOT); patterns the number its button cycles through. Everything
// that has one entry per option is made from these rows: OPT and OPT::max, the names,
// OPTBTN_PAT_MAX, the slots and their ranges, the panel's buttons and their places.
// A new option is one more row (and the slot it names); the build then says what
// else it lacks, such as its pictures on the panel.
#define PARAMVALUE_OPTIONS(X)                                                                                \
    X(ev_button, OTHERD_OPT_BTN, 4)                                                                          \
    X(ev_sort, OTHERD_OPT_BSORT, 2)                                                                          \
    X(ev_door, OTHERD_OPT_DOOR, 4)                                                                           \
    X(ev_openclose, OTHERD_OPT_OPEN, 4)                                                                      \
    X(announce, OTHERD_OPT_ANNOUNCE, 2)                                                                      \
    X(bg_chg, OTHERD_OPT_BG, 3)                                                                              \
    X(item, OTHERD_OPT_ITEM, 6)                                                                              \
    X(effect, OTHERD_OPT_EFC, 5)                                                                             \
    PARAMVALUE_MORE_OPTIONS(X)
// Rows a build adds to the table (tests/probe/NinthOption.h): none in the toy.
#ifndef PARAMVALUE_MORE_OPTIONS
#define PARAMVALUE_MORE_OPTIONS(X)
#endif

struct paramValue {
    /// The floors, bottom up: two basements, the ground floor (N1) to the seventh, the roof.
    struct FLOOR {
        enum : int { B2, B1, N1, N2, N3, N4, N5, N6, N7, R, max };
    };
    /// The car's travel direction.
    struct EV_MOVE {
        enum : int { down, stop, up };
    };
    /// The option buttons of the parents' panel, by the table's rows; max counts them;
    /// camera is the scenery button's second meaning in the camera mode, not a button
    /// of its own (paramDat::optD_get).
    struct OPT {
#define PARAMVALUE_OPTION_ENUM(name, slot, patterns) name,
        enum : int { PARAMVALUE_OPTIONS(PARAMVALUE_OPTION_ENUM) max, camera = max + 1 };
#undef PARAMVALUE_OPTION_ENUM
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

#define PARAMVALUE_OPTION_FIELD(name, slot, patterns) patterns,
    /// Patterns each option button cycles through, by OPT.
    static constexpr int OPTBTN_PAT_MAX[OPT::max] = {PARAMVALUE_OPTIONS(PARAMVALUE_OPTION_FIELD)};
#undef PARAMVALUE_OPTION_FIELD
#define PARAMVALUE_OPTION_FIELD(name, slot, patterns) #name,
    /// Each option's name, by OPT, as the logs write it.
    static constexpr const char* OPT_NAME[OPT::max] = {PARAMVALUE_OPTIONS(PARAMVALUE_OPTION_FIELD)};
#undef PARAMVALUE_OPTION_FIELD

    /// The background choices: the sceneries O_BG (three), then the camera's picture,
    /// which fills the slot after them; the camera mode offers one or two cameras.
    static constexpr int SCENERIES = O_BG::max;
    static constexpr int CAMERA_BG = SCENERIES;
    static constexpr int CAMERA_CHOICES = 2;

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

// Each option's values are named once more, for the code that reads them: the names
// must cover the table's patterns exactly.
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::ev_button] == paramValue::O_EV_BTN::max);
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::ev_sort] == paramValue::O_EV_SORT::max);
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::ev_door] == paramValue::O_EV_DOOR::max);
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::ev_openclose] == paramValue::O_EV_OC::max);
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::announce] == paramValue::O_ANNOUNCE::max);
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::bg_chg] == paramValue::O_BG::max);
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::item] == paramValue::O_ITEM::max);
static_assert(paramValue::OPTBTN_PAT_MAX[paramValue::OPT::effect] == paramValue::O_EFC::max);
