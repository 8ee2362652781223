#pragma once
// The meaning of the save store's integer slots: their numbers, the defaults of a
// fresh install and typed accessors. Everything else reads settings through here
// (or paramDat) and never touches the save store directly.
#include <string>

struct paramSave {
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

    /// Gives slots missing from a store marked initialised their defaults, and brings
    /// values that only a damaged store can hold back into their slot's range (the
    /// readers index tables with them), logging each repair. Start-up calls it after
    /// the save store is loaded.
    static void load();
    /// Whether a slot may hold the value: within its range for the slots with a
    /// meaning, anything for the others.
    static bool valid(DAT dno, int num);
    /// The slots that hold a meaning only together (the lowest floor below the highest):
    /// one line naming a pair that does not, or empty.
    static std::string pairProblem();
    static void save();
    /// Whether the last save could not reach the disk: the settings are in memory
    /// only, and the next save tries again.
    static bool saveFailed();
    static void deleteAll(); // "delete" in the original naming; a C++ keyword
    static void dInit(bool del);
    static int dGet(DAT dno);
    static void dSet(DAT dno, int num);
    static void dChg(DAT dno, int chg, int max, int min);

    static int OptBg() { return dGet(OTHERD_OPT_BG); }
    static void OptBg(int v) { dSet(OTHERD_OPT_BG, v); }
    static int OptDoor() { return dGet(OTHERD_OPT_DOOR); }
    static void OptDoor(int v) { dSet(OTHERD_OPT_DOOR, v); }
    static int OptBtn() { return dGet(OTHERD_OPT_BTN); }
    static void OptBtn(int v) { dSet(OTHERD_OPT_BTN, v); }
    static int OptOpen() { return dGet(OTHERD_OPT_OPEN); }
    static void OptOpen(int v) { dSet(OTHERD_OPT_OPEN, v); }
    static int OptBSort() { return dGet(OTHERD_OPT_BSORT); }
    static void OptBSort(int v) { dSet(OTHERD_OPT_BSORT, v); }
    static int OptItem() { return dGet(OTHERD_OPT_ITEM); }
    static void OptItem(int v) { dSet(OTHERD_OPT_ITEM, v); }
    static int OptEfc() { return dGet(OTHERD_OPT_EFC); }
    static void OptEfc(int v) { dSet(OTHERD_OPT_EFC, v); }
    static int FloorMin() { return dGet(OTHERD_FLOOR_MIN); }
    static void FloorMin(int v) { dSet(OTHERD_FLOOR_MIN, v); }
    static int FloorMax() { return dGet(OTHERD_FLOOR_MAX); }
    static void FloorMax(int v) { dSet(OTHERD_FLOOR_MAX, v); }
    static int OptAnnounce() { return dGet(OTHERD_OPT_ANNOUNCE); }
    static void OptAnnounce(int v) { dSet(OTHERD_OPT_ANNOUNCE, v); }
    static int CamCheck() { return dGet(OTHERD_CAM_CHECK); }
    static void CamCheck(int v) { dSet(OTHERD_CAM_CHECK, v); }
};
