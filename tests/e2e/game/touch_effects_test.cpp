// Taps on the elevator screen, the whole toy running: a sparkle and the touch sound
// for every tap, an illustration that flies to the finger and is named in Japanese
// for a tap beside the panel, none for a tap on a floor button.
#include "ToyRun.h"

namespace {

using e2e::ToyRun;

const char* kSparkle = "Canvas/sparkle/efc_trans/t_efc";
const char* kFlight = "Canvas/illust/efc_item_trans/t_item";

// Effects alive at the same time can share one path, so this counts the active ones instead of
// stopping at the first match. An unknown label gives 0.
int count(const ToyRun& run, const std::string& label, const std::string& path) {
    int n = 0;
    for (const auto& l : run.events("dump"))
        if (l["label"] == label)
            for (const auto& o : l["objects"])
                n += o["path"] == path && o["active"].get<bool>();
    return n;
}

// Keeps the order of the trace, which lets a test ask for the first sound. Entries with an action
// other than play are left out.
std::vector<std::string> clips(const ToyRun& run, const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& l : run.events("sound"))
        if (l["action"] == "play" && l["kind"] == kind) out.push_back(l["clip"]);
    return out;
}

TEST(TouchEffects, ATapBesideThePanelSparklesSoundsAndSendsAnIllustrationToTheFinger) {
    // Dumps are placed around the ends of the effects. After the tap at 1.0 s, the one at 3.9 s is
    // 2.9 s later and the one at 4.1 s is 3.1 s later, on either side of the sparkle's 3 s.
    const ToyRun run = e2e::runToy(e2e::runFolder(),
                                   {"at 1.0 tap 200 300", "at 1.05 dump start", "at 1.52 dump arrived",
                                    "at 2.45 dump gone", "at 3.9 dump late", "at 4.1 dump after"},
                                   "--start-scene SceneElevator --lang ja --seconds 4.5");
    ASSERT_EQ(run.exitCode, 0);

    // Compared exactly, since the sparkle is placed at the finger; the illustration moves there
    // and is allowed 1 unit either way below.
    EXPECT_EQ(run.object("start", kSparkle)["world"], (e2e::Json{200.0, 300.0})) << "under the finger";
    EXPECT_EQ(count(run, "start", kFlight), 1);
    const e2e::Json at = run.object("arrived", kFlight)["world"];
    ASSERT_TRUE(at.is_array());
    EXPECT_NEAR(at[0].get<double>(), 200, 1);
    EXPECT_NEAR(at[1].get<double>(), 300, 1);
    EXPECT_EQ(count(run, "gone", kFlight), 0);
    EXPECT_EQ(count(run, "late", kSparkle), 1) << "the sparkle object stays 3 s";
    EXPECT_EQ(count(run, "after", kSparkle), 0);

    const auto touches = clips(run, "se");
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches[0], "se_ui_touch");
    const auto voices = clips(run, "voice");
    ASSERT_EQ(voices.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the choice of illustration open.
    EXPECT_EQ(voices[0].rfind("se_illust_", 0), 0u) << voices[0];
}

TEST(TouchEffects, ATapOnAFloorButtonSparklesButNothingFlies) {
    const ToyRun run = e2e::runToy(e2e::runFolder(), {"at 1.0 tap @numN4", "at 1.2 dump tapped"},
                                   "--start-scene SceneElevator --lang ja --seconds 2");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(count(run, "tapped", kSparkle), 1);
    EXPECT_EQ(count(run, "tapped", kFlight), 0);
    // Only the first effect sound is fixed; the button may add others after it.
    EXPECT_EQ(clips(run, "se")[0], "se_ui_touch");
    EXPECT_TRUE(clips(run, "voice").empty());
}

TEST(TouchEffects, InEnglishTheIllustrationFliesSilently) {
    const ToyRun run = e2e::runToy(e2e::runFolder(), {"at 1.0 tap 200 300", "at 1.52 dump arrived"},
                                   "--start-scene SceneElevator --lang en --seconds 2.5");
    ASSERT_EQ(run.exitCode, 0);
    // Taken at the same moment as in the Japanese run, this shows that the illustration did fly,
    // so the missing voice comes from the language and not from a missing flight.
    EXPECT_EQ(count(run, "arrived", kFlight), 1);
    EXPECT_TRUE(clips(run, "voice").empty());
}

} // namespace
