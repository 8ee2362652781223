// The long press that opens the parents' options, the whole toy running: a finger
// resting off the panel shows the option button after half a second and opens the
// options ten seconds later (or one on the button); every other way a press can go
// ends with the button hidden once no finger is down; a finger drawing circles
// never gets there; a palm left resting opens them once.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ElevatorRun.h"

namespace {

using namespace e2e::elevator;

bool buttonShown(const ToyRun& run, const std::string& l) {
    return shown(run, l, "Canvas/btn_option").is_object();
}

// Each way a long press can go, up to the last finger lifting: after it the
// button is hidden, whatever state the press was in.
struct GearPath {
    const char* what;
    std::vector<std::string> script;
    double lift;    ///< when the last finger lifts
    double shownAt; ///< a moment the button shows before that; NaN: none checked, -1: never shown
};

TEST(ElevatorGesture, EveryPathOfTheLongPressEndsWithTheButtonHiddenOnceNoFingerIsDown) {
    std::vector<GearPath> paths = {
        {"a tap", {"at 1.0 tap 100 300"}, 1.1, -1},
        {"held 0.4 s", {"at 1.0 hold 100 300 0.4"}, 1.4, -1},
        {"counting", {"at 1.0 hold 100 300 3.0"}, 4.0, 3.0},
        {"slid onto a floor button and lifted there",
         {"at 1.0 down 0 100 300", "at 2.0 move 0 @numN3", "at 2.5 up 0"},
         2.5,
         1.8},
        {"begun on a floor button, slid off and rested",
         {"at 1.0 down 0 @numN3", "at 1.5 move 0 100 300", "at 4.0 up 0"},
         4.0,
         3.0},
        {"slid onto the button, lifted before it filled",
         {"at 1.0 down 0 100 300", "at 1.6 move 0 @btn_option", "at 1.8 up 0"},
         1.8,
         1.7},
        {"dragged away after the button showed",
         {"at 1.0 down 0 100 300", "at 2.0 move 0 400 300", "at 2.5 up 0"},
         2.5,
         2.3},
        {"a second finger on the panel, then the first lifted",
         {"at 1.0 down 0 100 300", "at 2.0 down 1 @numN5", "at 2.3 up 1", "at 3.5 up 0"},
         3.5,
         3.2},
    };
    // Lifted in the frames around the one in which the button appears (1.5 s).
    for (int k = -1; k <= 2; ++k) {
        const double lift = 1.0 + (30 + k) / 60.0 + 1e-3;
        paths.push_back({"lifted around the button's first frame",
                         {"at 1.0 down 0 100 300", "at " + std::to_string(lift) + " up 0"},
                         lift,
                         kNone});
    }
    for (GearPath& p : paths) {
        SCOPED_TRACE(std::string(p.what) + ", lifted at " + std::to_string(p.lift));
        if (p.shownAt > 0) p.script.push_back("at " + std::to_string(p.shownAt) + " dump shown");
        if (p.shownAt < 0) dumpEvery(p.script, 1.0, p.lift, 0.05);
        dumpEvery(p.script, p.lift + 0.04, p.lift + 1.5, 0.05);
        const ToyRun run = e2e::runToy(e2e::runFolder(std::size_t(&p - paths.data())), p.script,
                                       "--start-scene SceneElevator --lang en --check-invariants --seconds " +
                                           std::to_string(p.lift + 2));
        ASSERT_EQ(run.exitCode, 0);
        if (p.shownAt > 0) {
            EXPECT_TRUE(buttonShown(run, "shown")) << "the path showed the button";
        }
        const Dumps dumps(run);
        for (double t = p.shownAt < 0 ? 1.0 : p.lift + 0.04; t <= p.lift + 1.5 + 1e-9; t += 0.05)
            EXPECT_FALSE(dumps.shown(label(t), "Canvas/btn_option").is_object()) << label(t);
        EXPECT_FALSE(run.logTime("opt start"));
    }
}

// A child drawing circles a finger's width wide (100 units) for twenty seconds.
TEST(ElevatorGesture, AFingerDrawingCirclesNeverShowsTheButtonNorOpensTheOptions) {
    std::vector<std::string> script = {"at 1.0 down 0 350 330"};
    for (int k = 1; k <= 600; ++k) {
        const double t = 1.0 + k / 30.0, a = 3.14159265358979 * (t - 1.0); // a turn every 2 s
        char line[64];
        std::snprintf(line, sizeof line, "at %.4f move 0 %.1f %.1f", t, 250 + 100 * std::cos(a),
                      330 + 100 * std::sin(a));
        script.push_back(line);
    }
    script.push_back("at 21.1 up 0");
    dumpEvery(script, 1.0, 21.0, 0.25);
    const ToyRun run = runElevator(script, 22);
    ASSERT_EQ(run.exitCode, 0);
    const Dumps dumps(run);
    for (double t = 1.0; t <= 21.0 + 1e-9; t += 0.25)
        EXPECT_FALSE(dumps.shown(label(t), "Canvas/btn_option").is_object()) << label(t);
    EXPECT_FALSE(run.logTime("opt start"));
}

// A palm left resting: the options open once and close by themselves 20 s later,
// and open again only after the palm has lifted and a finger rests anew.
TEST(ElevatorGesture, AFingerLeftRestingOpensTheOptionsOnceAndAgainOnlyAfterItLifts) {
    std::vector<std::string> script = {"at 1.0 down 0 100 300", "at 70.0 up 0", "at 71.0 hold 100 300 11"};
    dumpEvery(script, 35.0, 69.0, 1.0);
    const ToyRun run = runElevator(script, 85);
    ASSERT_EQ(run.exitCode, 0);
    std::vector<double> opened;
    for (const Json& l : run.events("log"))
        if (l["msg"] == "opt start") opened.push_back(l["t"].get<double>());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NEAR(opened[0], 1.0 + 10.5, 3 * kFrame);
    EXPECT_NEAR(opened[1], 71.0 + 10.5, 3 * kFrame);
    const auto closed = run.logTime("game come back");
    ASSERT_TRUE(closed);
    EXPECT_LT(*closed, 34.0) << "closed by themselves";
    const Dumps dumps(run);
    for (double t = 35.0; t <= 69.0 + 1e-9; t += 1.0) {
        EXPECT_FALSE(dumps.shown(label(t), "Canvas/btn_option").is_object()) << label(t);
        EXPECT_FALSE(dumps.shown(label(t), "Canvas/option_panel").is_object()) << label(t);
    }
}

// Sliding off the panel is a drag like any other: the finger rests afresh where it
// stops, and the button shows as for a finger put down there, so the count never
// runs unseen.
TEST(ElevatorGesture, AFingerRestingOffThePanelShowsTheButtonAfterHalfASecondAndOpensTheOptionsAfterTenMore) {
    struct Rest {
        const char* what;
        std::vector<std::string> script;
    };
    const double rest = 1.0;
    const Rest rests[] = {
        {"put down on the wall", {"at 1.0 down 0 100 300"}},
        {"slid off a floor button", {"at 0.5 down 0 @numN3", "at 1.0 move 0 100 300"}},
    };
    for (const Rest& r : rests) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> script = r.script;
        script.insert(script.end(), {"at 1.45 dump early", "at 1.6 dump shown", "at 6.5 dump half",
                                     "at 12.2 dump open", "at 12.3 up 0"});
        const ToyRun run = e2e::runToy(e2e::runFolder(std::size_t(&r - rests)), script,
                                       "--start-scene SceneElevator --lang en --seconds 13");
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_FALSE(buttonShown(run, "early"));
        EXPECT_TRUE(buttonShown(run, "shown"));
        const double fill = shown(run, "half", "Canvas/btn_option/img_setting_waku")["fill"].get<double>();
        EXPECT_NEAR(fill, 0.5, 0.02);
        const auto start = run.logTime("opt start");
        ASSERT_TRUE(start);
        EXPECT_NEAR(*start, rest + 10.5, 3 * kFrame);
        EXPECT_NEAR(soundAt(run, "se_ui_ok1"), *start, 2 * kFrame);
        const auto exit = run.logTime(" btn option EXIT ****");
        ASSERT_TRUE(exit);
        EXPECT_GT(*exit, *start + 0.25) << "after the button's hop";
        EXPECT_TRUE(shown(run, "open", "Canvas/option_panel").is_object());
        EXPECT_FALSE(buttonShown(run, "open"));
    }
}

TEST(ElevatorGesture, AFingerSlidOntoTheButtonOpensTheOptionsInASecond) {
    const ToyRun run = runElevator({"at 1.0 down 0 100 300", "at 1.6 move 0 @btn_option", "at 3.5 up 0"}, 4);
    ASSERT_EQ(run.exitCode, 0);
    const auto start = run.logTime("opt start");
    ASSERT_TRUE(start);
    // Shown at 1.5; a tenth of a second counts plain, the rest ten times as fast.
    EXPECT_NEAR(*start, firstDown(run) + 0.5 + 0.1 + 0.99, 3 * kFrame);
}

TEST(ElevatorGesture, AFingerStartingOnAFloorButtonNeverStartsTheGesture) {
    std::vector<std::string> script = {"at 1.0 down 0 @numN3", "at 3.0 up 0"};
    dumpEvery(script, 1.0, 3.0, 0.25);
    const ToyRun run = runElevator(script, 4);
    ASSERT_EQ(run.exitCode, 0);
    const Dumps dumps(run);
    for (double t = 1.0; t <= 3.0 + 1e-9; t += 0.25)
        EXPECT_FALSE(dumps.shown(label(t), "Canvas/btn_option").is_object()) << label(t);
}

TEST(ElevatorGesture, WhileTheOptionsAreOpenTheTripStandsStill) {
    const ToyRun run = runElevator({"at 1.0 tap @numN7", "at 2.0 down 0 100 300", "at 2.6 move 0 @btn_option",
                                    "at 5.0 dump a", "at 8.0 dump b", "at 9.0 up 0"},
                                   10);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.logTime(" btn option EXIT ****"));
    EXPECT_LT(bgY(run, "a"), -100) << "under way when the options opened";
    EXPECT_EQ(bgY(run, "a"), bgY(run, "b"));
    EXPECT_TRUE(std::isnan(soundAt(run, "se_chime_a_up")));
}

} // namespace
