// Slots stored from the command line: single values first, then the pairs, then the
// game follows what was stored.
#include <gtest/gtest.h>

#include "SaveStoreFixture.h"
#include "engine/audio/Audio.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/settings/slotSettings.h"

using SlotSettings = SaveStoreFixture;

namespace {
void freshInstall() {
    libSave::dataInit(paramSave::all_max, 4);
    paramSave::dInit(false);
}
} // namespace

TEST_F(SlotSettings, RefusesSlotsAndValuesAParentCouldNotChoose) {
    freshInstall();
    for (auto [slot, value] : std::vector<std::pair<const char*, const char*>>{{"108", "9"},
                                                                               {"211", "6"},
                                                                               {"-1", "0"},
                                                                               {"2048", "0"},
                                                                               {"x", "1"},
                                                                               {"101", "1.5"},
                                                                               {"1500", "99999999999"}})
        EXPECT_FALSE(slotSettings::set(slot, value)) << slot << "=" << value;
    EXPECT_TRUE(slotSettings::set("1500", "-42"));
    EXPECT_EQ(paramSave::dGet(static_cast<paramSave::DAT>(1500)), -42);
}

// Each slot of the floor range is valid alone; together they say no floor at all.
TEST_F(SlotSettings, AFloorRangeIsCheckedAsAPairNamingBothSlots) {
    struct Case {
        const char *lo, *hi;
        bool ok;
    };
    for (const Case& c : {Case{"0", "9", true}, {"8", "9", true}, {"8", "1", false}, {"5", "5", false}}) {
        freshInstall();
        ASSERT_TRUE(slotSettings::set("108", c.lo));
        ASSERT_TRUE(slotSettings::set("109", c.hi));
        const std::string problem = slotSettings::finish();
        EXPECT_EQ(problem.empty(), c.ok) << c.lo << ".." << c.hi << ": " << problem;
        if (!c.ok) {
            EXPECT_NE(problem.find("108=" + std::string(c.lo)), std::string::npos) << problem;
            EXPECT_NE(problem.find("109=" + std::string(c.hi)), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        }
    }
}

// Launch applied the level it loaded; one set afterwards must reach the output too.
TEST_F(SlotSettings, AVolumeLevelSetReachesTheOutput) {
    freshInstall();
    engine::audio::setMasterVolume(1);
    ASSERT_TRUE(slotSettings::set("211", "2"));
    EXPECT_EQ(slotSettings::finish(), "");
    EXPECT_FLOAT_EQ(engine::audio::masterVolume(), 0.4f);
    engine::audio::setMasterVolume(1);
}
