/*
 * Checks the settings from the defaults of a first run to the repair of damaged or missing values
 * at load. paramDat is the access by option, with the camera mode and the volume limits on top;
 * paramSave holds the slots, their ranges and the repair; libSave and Prefs lie below and are
 * written directly where a test needs a state the upper setters would refuse. Most tests call
 * freshInstall() first, damage or change slots, then call load() and read the values back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SaveStoreFixture.h"
#include "engine/core/Log.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"

using Settings = SaveStoreFixture;
using O = paramValue::OPT;

namespace {
// dataInit prepares the store before dInit fills in the defaults. The camera mode and camera
// number are statics of paramDat and not slots, so they are put back separately.
void freshInstall() {
    libSave::dataInit(2048, 4);
    paramSave::dInit(false);
    paramDat::mode_camera = false;
    paramDat::_camera_num = 0;
}
} // namespace

TEST_F(Settings, FreshInstallDefaults) {
    freshInstall();
    EXPECT_EQ(paramSave::OptBtn(), 0);
    EXPECT_EQ(paramSave::OptBSort(), 0);
    EXPECT_EQ(paramSave::OptDoor(), 0);
    EXPECT_EQ(paramSave::OptOpen(), 0);
    EXPECT_EQ(paramSave::OptAnnounce(), 0);
    EXPECT_EQ(paramSave::OptBg(), 0);
    EXPECT_EQ(paramSave::OptItem(), 0);
    EXPECT_EQ(paramSave::OptEfc(), 0);
    EXPECT_EQ(paramSave::FloorMin(), 2);
    EXPECT_EQ(paramSave::FloorMax(), 8);
    EXPECT_EQ(paramDat::volOther_get(), 5);
    EXPECT_EQ(paramSave::CamCheck(), 0);
    EXPECT_FALSE(paramDat::camera_Get());
}

// With the camera mode on, bg_chg reads and writes the CamCheck slot instead of the OptBg slot.
// Setting it to 3 therefore changes CamCheck from 4 to 3, while the background choice 2 waits
// untouched for the mode to go off. The camera option reads CamCheck in both modes.
TEST_F(Settings, BackgroundOptionFollowsTheCameraMode) {
    freshInstall();
    paramSave::OptBg(2);
    paramSave::CamCheck(4);
    EXPECT_EQ(paramDat::optD_get(O::bg_chg), 2);
    EXPECT_EQ(paramDat::optD_get(O::camera), 4);
    paramDat::mode_camera = true;
    EXPECT_EQ(paramDat::optD_get(O::bg_chg), 4);
    EXPECT_EQ(paramDat::optD_get(O::camera), 4);
    paramDat::optD_set(O::bg_chg, 3);
    EXPECT_EQ(paramSave::CamCheck(), 3);
    EXPECT_EQ(paramSave::OptBg(), 2);
}

TEST_F(Settings, OptionsMapToTheirSlots) {
    freshInstall();
    const std::vector<std::pair<int, paramSave::DAT>> table = {
        {O::ev_button, paramSave::OTHERD_OPT_BTN},     {O::ev_sort, paramSave::OTHERD_OPT_BSORT},
        {O::ev_door, paramSave::OTHERD_OPT_DOOR},      {O::ev_openclose, paramSave::OTHERD_OPT_OPEN},
        {O::announce, paramSave::OTHERD_OPT_ANNOUNCE}, {O::bg_chg, paramSave::OTHERD_OPT_BG},
        {O::item, paramSave::OTHERD_OPT_ITEM},         {O::effect, paramSave::OTHERD_OPT_EFC},
    };
    // A different value for each option exposes two options sharing a slot. The values run up to
    // 8, beyond what several slots allow, and still come back unchanged: optD_set and optD_get do
    // no range check.
    int v = 1;
    for (auto [opt, slot] : table) {
        paramDat::optD_set(opt, v);
        EXPECT_EQ(paramSave::dGet(slot), v) << "option " << opt;
        EXPECT_EQ(paramDat::optD_get(opt), v) << "option " << opt;
        ++v;
    }
    const int before = libSave::otherdGet(paramSave::OTHERD_OPT);
    // O::max is the end mark and not an option: reading it gives 0, and a write to it must not
    // land in the OTHERD_OPT slot.
    paramDat::optD_set(O::max, 3);
    EXPECT_EQ(paramDat::optD_get(O::max), 0);
    EXPECT_EQ(libSave::otherdGet(paramSave::OTHERD_OPT), before);
}

TEST_F(Settings, PatternCountOfTheBackgroundButtonInCameraMode) {
    freshInstall();
    EXPECT_EQ(paramDat::optbtnPatMax(O::bg_chg), 3);
    paramDat::mode_camera = true;
    // With fewer than two cameras the button has 4 patterns, from two on it has 5, and a third
    // camera adds no more.
    for (auto [cams, want] : std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 5}, {3, 5}}) {
        paramDat::cameraNum_Set(cams);
        EXPECT_EQ(paramDat::optbtnPatMax(O::bg_chg), want) << cams << " cameras";
    }
    EXPECT_EQ(paramDat::optbtnPatMax(O::item), 6);
    paramDat::mode_camera = false;
}

TEST_F(Settings, VolumeLevelIsClampedAndAGain) {
    freshInstall();
    paramDat::volOther_set(7);
    EXPECT_EQ(paramDat::volOther_get(), 5);
    paramDat::volOther_set(-1);
    EXPECT_EQ(paramDat::volOther_get(), 0);
    // The gain is the level divided by the top level 5, so 3 gives 0.6.
    paramDat::volOther_set(3);
    EXPECT_FLOAT_EQ(paramDat::volOther_getF(), 0.6f);
}

TEST_F(Settings, DChgClampsToMaxThenMin) {
    freshInstall();
    paramSave::OptBg(1);
    // The upper limit comes before the lower one in the arguments. The change of 5 goes past the
    // limit 2, so the slot ends at 2.
    paramSave::dChg(paramSave::OTHERD_OPT_BG, 5, 2, 0);
    EXPECT_EQ(paramSave::OptBg(), 2);
}

TEST_F(Settings, DamagedValuesAreRepairedOnLoadAndLogged) {
    freshInstall();
    std::vector<std::string> warnings;
    const int token = engine::log::addListener([&](engine::LogLevel level, const std::string& msg) {
        if (level == engine::LogLevel::Warning) warnings.push_back(msg);
    });
    paramSave::FloorMin(99);
    paramSave::OptDoor(-3);
    paramSave::OptItem(6);
    paramDat::volOther_set(2);
    // Written through libSave because volOther_set would clamp 40 to 5 and leave nothing to
    // repair.
    libSave::otherdSet(paramSave::OTHERD_VOL_OTHER, 40);
    paramSave::load();
    // The listener holds a reference to the local warnings, so it is removed before the ASSERT
    // below can leave the test early.
    engine::log::removeListener(token);
    EXPECT_EQ(paramSave::FloorMin(), 2);
    EXPECT_EQ(paramSave::FloorMax(), 8);
    EXPECT_EQ(paramSave::OptDoor(), 0);
    EXPECT_EQ(paramSave::OptItem(), 0);
    EXPECT_EQ(paramDat::volOther_get(), 5);
    ASSERT_EQ(warnings.size(), 4u);
    // The floor slot is reported last although it was damaged first: the warnings follow the order
    // of the repair, not that of the writes.
    EXPECT_NE(warnings[0].find("slot 102 held -3"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[3].find("slot 108 held 99"), std::string::npos) << warnings[3];
}

TEST_F(Settings, ValidStoreIsLeftAlone) {
    freshInstall();
    paramSave::FloorMin(0);
    paramSave::FloorMax(9);
    paramSave::OptEfc(4);
    paramSave::load();
    EXPECT_EQ(paramSave::FloorMin(), 0);
    EXPECT_EQ(paramSave::FloorMax(), 9);
    EXPECT_EQ(paramSave::OptEfc(), 4);
}

// Both values are allowed in their own slots, and only the pair is wrong. The repair does not swap
// them to 3..6 but puts back both defaults.
TEST_F(Settings, InvertedFloorRangeGoesBackToTheDefaults) {
    freshInstall();
    paramSave::FloorMin(6);
    paramSave::FloorMax(3);
    paramSave::load();
    EXPECT_EQ(paramSave::FloorMin(), 2);
    EXPECT_EQ(paramSave::FloorMax(), 8);
}

// A first run cut short by an older build left the mark on disk without the slots.
TEST_F(Settings, SlotsMissingFromAnInitialisedStoreGetTheirDefaults) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stored; // slot, value
        int floorMin, floorMax, volume;
        bool logged;
    };
    // Only missing slots are filled, so a stored volume of 0 stays silent while absent floors
    // become 2 and 8. Several missing slots share one warning. The option slots are absent in all
    // four cases, even the last, which expects no warning.
    const Case cases[] = {
        {"only the mark", {}, 2, 8, 5, true},
        {"a parent's silence is kept", {{211, 0}}, 2, 8, 0, true},
        {"a parent's floors are kept", {{108, 0}, {109, 3}}, 0, 3, 5, true},
        {"everything stored", {{108, 4}, {109, 6}, {211, 1}}, 4, 6, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::get().deleteAll();
        engine::Prefs::get().setInt("data_init", 1);
        for (auto [slot, value] : c.stored)
            engine::Prefs::get().setInt("other_data" + std::to_string(slot), value);
        std::vector<std::string> warnings;
        const int token = engine::log::addListener([&](engine::LogLevel level, const std::string& msg) {
            if (level == engine::LogLevel::Warning) warnings.push_back(msg);
        });
        // The mark data_init is already there, so dataInit does not treat this as a first run.
        EXPECT_FALSE(libSave::dataInit(2048, 4));
        paramSave::load();
        engine::log::removeListener(token);
        EXPECT_EQ(paramSave::FloorMin(), c.floorMin);
        EXPECT_EQ(paramSave::FloorMax(), c.floorMax);
        EXPECT_EQ(paramDat::volOther_get(), c.volume);
        // Read from Prefs with -1 as the fallback, so a default that was only held in memory would
        // show up as -1.
        EXPECT_EQ(engine::Prefs::get().getInt("other_data211", -1), c.volume) << "the repair is in the store";
        if (c.logged) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("lacks slots"), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

// The lowest floor ends at 8 and the highest starts at 1, which leaves room for the other end of
// the range. A slot without a rule of its own, such as 1500, accepts even -42. No store is needed,
// as only the slot and the value are judged.
TEST(SlotRanges, OnlyValuesAParentCouldChoose) {
    struct Case {
        paramSave::DAT slot;
        int value;
        bool ok;
    };
    for (const Case& c : {Case{paramSave::OTHERD_OPT_BG, 2, true},
                          {paramSave::OTHERD_OPT_BG, 3, false},
                          {paramSave::OTHERD_OPT_ITEM, 5, true},
                          {paramSave::OTHERD_OPT_EFC, -1, false},
                          {paramSave::OTHERD_FLOOR_MIN, 0, true},
                          {paramSave::OTHERD_FLOOR_MIN, 9, false},
                          {paramSave::OTHERD_FLOOR_MAX, 9, true},
                          {paramSave::OTHERD_FLOOR_MAX, 0, false},
                          {paramSave::OTHERD_VOL_OTHER, 6, false},
                          {paramSave::OTHERD_CAM_CHECK, 4, true},
                          {static_cast<paramSave::DAT>(1500), -42, true}})
        EXPECT_EQ(paramSave::valid(c.slot, c.value), c.ok) << c.slot << "=" << c.value;
}

// The store's repair, the command line's check and the car all ask one rule: two floors
// at least, the lowest below the highest. Until a pair that breaks it is repaired, the
// car shows the range the repair will give it.
TEST_F(Settings, OneRuleDecidesTheFloorRangeForTheStoreTheCommandLineAndTheCar) {
    struct Case {
        int lo, hi;
        bool range;
    };
    // A broken pair is replaced as a whole: -1..3 becomes 2..8 and not 2..3, although 2..3 would
    // be a valid range.
    for (const Case& c : {Case{0, 9, true},
                          {0, 1, true},
                          {8, 9, true},
                          {4, 4, false},
                          {5, 4, false},
                          {-1, 3, false},
                          {2, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        freshInstall();
        paramSave::FloorMin(c.lo);
        paramSave::FloorMax(c.hi);
        EXPECT_EQ(paramSave::isFloorRange(c.lo, c.hi), c.range);
        EXPECT_EQ(paramSave::pairProblem().empty(), c.range);
        // Asked before load(), while the store still holds the broken pair, so the shown range has
        // to come from the rule itself.
        EXPECT_EQ(paramSave::floorMinShown(), c.range ? c.lo : 2);
        EXPECT_EQ(paramSave::floorMaxShown(), c.range ? c.hi : 8);
        paramSave::load();
        EXPECT_EQ(paramSave::FloorMin(), c.range ? c.lo : 2);
        EXPECT_EQ(paramSave::FloorMax(), c.range ? c.hi : 8);
    }
}

// Every reader of a design asks designOf, so a value only a damaged store holds shows
// the design the repair at the next load puts in: the first.
TEST_F(Settings, ADesignOutsideItsSlotsRangeReadsAsTheFirstAsTheRepairWillMakeIt) {
    freshInstall();
    paramSave::OptDoor(3);
    EXPECT_EQ(paramSave::designOf(paramSave::OTHERD_OPT_DOOR), 3);
    // A value too high is not clamped to the last design: 4 reads as 0, not as 3.
    for (int damaged : {4, -1, 1000}) {
        paramSave::OptDoor(damaged);
        EXPECT_EQ(paramSave::designOf(paramSave::OTHERD_OPT_DOOR), 0) << damaged;
    }
    paramSave::load();
    EXPECT_EQ(paramSave::OptDoor(), 0);
}

// The option table gives every option a name and a slot of its own, which holds exactly
// the option's patterns.
TEST_F(Settings, EveryOptionHasANameAndASlotOfItsOwnHoldingItsPatterns) {
    freshInstall();
    std::set<std::string> names;
    std::set<int> slots;
    for (int opt = 0; opt < O::max; ++opt) {
        const char* name = paramValue::OPT_NAME[opt];
        const paramSave::DAT slot = paramSave::OPT_SLOT[opt];
        const int patterns = paramValue::OPTBTN_PAT_MAX[opt];
        SCOPED_TRACE(name);
        // insert() reports false in second when the value is already in the set, so a repeated
        // name or slot fails here.
        EXPECT_TRUE(names.insert(name).second) << "a name of its own";
        EXPECT_TRUE(slots.insert(slot).second) << "a slot of its own";
        EXPECT_GT(slot, paramSave::OTHERD_OPT);
        EXPECT_LT(slot, paramSave::all_max);
        EXPECT_TRUE(paramSave::valid(slot, patterns - 1));
        EXPECT_FALSE(paramSave::valid(slot, patterns));
        EXPECT_FALSE(paramSave::valid(slot, -1));
        // This relies on the camera mode being off after freshInstall(). With it on, bg_chg would
        // be written to the CamCheck slot and the slot read below would keep its old value.
        paramDat::optD_set(opt, patterns - 1);
        EXPECT_EQ(paramDat::optD_get(opt), patterns - 1);
        EXPECT_EQ(paramSave::dGet(slot), patterns - 1);
    }
}
