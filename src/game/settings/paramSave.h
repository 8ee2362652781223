#pragma once
// The meaning of the save store's integer slots: their numbers, the defaults of a
// fresh install and typed accessors. Everything else reads settings through here
// (or paramDat) and never touches the save store directly.
#include <string>

#include "game/toolkit/paramValue.h"

struct paramSave {
    /// The slot numbers: libSave's integer slots, stored as "other_data<n>". A store
    /// already written depends on every number here.
    enum DAT : int {
        OTHERD_SE = 0,
        OTHERD_BGM = 1,
        OTHERD_OPT = 100,
        OTHERD_OPT_BG = 101,
        OTHERD_OPT_DOOR = 102,
        OTHERD_OPT_BTN = 103,
        OTHERD_OPT_OPEN = 104,
        OTHERD_OPT_BSORT = 105,
        OTHERD_OPT_ITEM = 106,
        OTHERD_OPT_EFC = 107,
        OTHERD_FLOOR_MIN = 108,
        OTHERD_FLOOR_MAX = 109,
        OTHERD_OPT_ANNOUNCE = 110,
        OTHERD_VOL_FUMI = 210,
        OTHERD_VOL_OTHER = 211,
        OTHERD_CAM_CHECK = 212,
        OTHERD_STYLE_B = 213,
        all_max = 2048,
    };
#define PARAMSAVE_OPTION_SLOT(name, slot, patterns) slot,
    /// The slot each option is kept in, by paramValue::OPT (the option table's column).
    static constexpr DAT OPT_SLOT[paramValue::OPT::max] = {PARAMVALUE_OPTIONS(PARAMSAVE_OPTION_SLOT)};
#undef PARAMSAVE_OPTION_SLOT

    /// Gives slots missing from a store marked initialised their defaults, and brings
    /// values that only a damaged store can hold back into their slot's range (the
    /// readers index tables with them), logging each repair. Start-up calls it after
    /// the save store is loaded.
    static void load();
    /// Whether a slot may hold the value: within its range for the slots with a
    /// meaning, anything for the others.
    static bool valid(DAT dno, int num);

    /// The design a slot holds, or the first (0) for a value outside the slot's range.
    /// Only a damaged store holds such a value, load() repairs it to 0 at start, so a
    /// reader that meets one shows what the store will hold once repaired.
    static int designOf(DAT dno);
    /// designOf, and a line "<who>: no <what> design N, showing the first" when the slot
    /// holds none of its designs (said where the design is shown anew, not every frame).
    static int designShown(DAT dno, const char* who, const char* what);

    // ---- the floor range ----
    /// The floors a range may reach (paramValue::FLOOR), and a fresh install's range.
    static constexpr int FLOOR_BOTTOM = paramValue::FLOOR::B2;
    static constexpr int FLOOR_TOP = paramValue::FLOOR::R;
    static constexpr int FLOOR_MIN_DEFAULT = paramValue::FLOOR::N1;
    static constexpr int FLOOR_MAX_DEFAULT = paramValue::FLOOR::N7;
    /// The one rule of a floor range: both ends inside the building, the lowest below
    /// the highest, so the car always has two floors at least (the panel's handles
    /// never meet either).
    static constexpr bool isFloorRange(int lo, int hi) {
        return lo >= FLOOR_BOTTOM && hi <= FLOOR_TOP && lo < hi;
    }
    /// The stored lowest and highest floor when they make a range, else a fresh install's,
    /// which load() would repair them to.
    static int floorMinShown();
    static int floorMaxShown();
    /// The slots that hold a meaning only together (the lowest floor below the highest):
    /// one line naming a pair that does not, or empty.
    static std::string pairProblem();
    /// Writes every slot and flushes the store to disk.
    static void save();
    /// Whether the last save could not reach the disk: the settings are in memory
    /// only, and the next save tries again.
    static bool saveFailed();
    /// Every slot back to a fresh install's value, then save(). ("delete" in the
    /// original naming; a C++ keyword.)
    static void deleteAll();
    /// Every slot to a fresh install's value, in memory; del is not used.
    static void dInit(bool del);
    /// Slot dno from memory.
    static int dGet(DAT dno);
    /// Slot dno in memory and the store's copy; no flush, no range check.
    static void dSet(DAT dno, int num);
    /// Adds chg to slot dno, clamped to min..max.
    static void dChg(DAT dno, int chg, int max, int min);

    // Typed accessors, a getter and a setter per slot (values as dGet and dSet).
    /// The scenery (paramValue::O_BG).
    static int OptBg() { return dGet(OTHERD_OPT_BG); }
    /// Sets the scenery.
    static void OptBg(int v) { dSet(OTHERD_OPT_BG, v); }
    /// The door design (paramValue::O_EV_DOOR).
    static int OptDoor() { return dGet(OTHERD_OPT_DOOR); }
    /// Sets the door design.
    static void OptDoor(int v) { dSet(OTHERD_OPT_DOOR, v); }
    /// The button panel's design (paramValue::O_EV_BTN).
    static int OptBtn() { return dGet(OTHERD_OPT_BTN); }
    /// Sets the button panel's design.
    static void OptBtn(int v) { dSet(OTHERD_OPT_BTN, v); }
    /// The open and close buttons' design (paramValue::O_EV_OC).
    static int OptOpen() { return dGet(OTHERD_OPT_OPEN); }
    /// Sets the open and close buttons' design.
    static void OptOpen(int v) { dSet(OTHERD_OPT_OPEN, v); }
    /// The floor buttons' arrangement (paramValue::O_EV_SORT).
    static int OptBSort() { return dGet(OTHERD_OPT_BSORT); }
    /// Sets the floor buttons' arrangement.
    static void OptBSort(int v) { dSet(OTHERD_OPT_BSORT, v); }
    /// The flying illustrations (paramValue::O_ITEM).
    static int OptItem() { return dGet(OTHERD_OPT_ITEM); }
    /// Sets the flying illustrations.
    static void OptItem(int v) { dSet(OTHERD_OPT_ITEM, v); }
    /// The touch sparkles (paramValue::O_EFC).
    static int OptEfc() { return dGet(OTHERD_OPT_EFC); }
    /// Sets the touch sparkles.
    static void OptEfc(int v) { dSet(OTHERD_OPT_EFC, v); }
    /// The lowest floor the car serves (paramValue::FLOOR).
    static int FloorMin() { return dGet(OTHERD_FLOOR_MIN); }
    /// Sets the lowest floor.
    static void FloorMin(int v) { dSet(OTHERD_FLOOR_MIN, v); }
    /// The highest floor the car serves (paramValue::FLOOR).
    static int FloorMax() { return dGet(OTHERD_FLOOR_MAX); }
    /// Sets the highest floor.
    static void FloorMax(int v) { dSet(OTHERD_FLOOR_MAX, v); }
    /// The spoken notice at the doors (paramValue::O_ANNOUNCE).
    static int OptAnnounce() { return dGet(OTHERD_OPT_ANNOUNCE); }
    /// Sets the spoken notice.
    static void OptAnnounce(int v) { dSet(OTHERD_OPT_ANNOUNCE, v); }
    /// Two uses: the title's camera button stores 1 (on) or 0 (off), and above 0 the
    /// title tries the cameras; in the camera mode the elevator's scenery button keeps
    /// its design here (0..2 a scenery, 3 and 4 a camera; the elevator starts at 3).
    static int CamCheck() { return dGet(OTHERD_CAM_CHECK); }
    /// Sets the camera slot.
    static void CamCheck(int v) { dSet(OTHERD_CAM_CHECK, v); }
};
