// The elevator scene run headless: the timeline of a trip as the child hears and
// sees it (voices, chime, hum, display, doors), the order in which requests are
// served, the open button held, the idle announcement, and the long press that
// opens the options.
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

constexpr double kFrame = 1.0 / 60 + 1e-4;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

ToyRun runElevator(std::vector<std::string> script, double seconds, const std::string& extra = "") {
    return e2e::runToy(e2e::runFolder(), script,
                       "--start-scene SceneElevator --lang en --seconds " + std::to_string(seconds) + " " +
                           extra);
}

/// When the n-th `action` of `clip` happened; NaN when it did not.
double soundAt(const ToyRun& run, const std::string& clip, int n = 0, const std::string& action = "play") {
    for (const Json& l : run.events("sound"))
        if (l["clip"] == clip && l["action"] == action && n-- == 0) return l["t"].get<double>();
    return kNone;
}
int soundCount(const ToyRun& run, const std::string& clip) {
    int n = 0;
    for (const Json& l : run.events("sound"))
        n += l["clip"] == clip && l["action"] == "play";
    return n;
}
/// The clips played, in order, among those named.
std::vector<std::string> playedOf(const ToyRun& run, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const Json& l : run.events("sound"))
        if (l["action"] == "play")
            for (const auto& n : names)
                if (l["clip"] == n) out.push_back(n);
    return out;
}
double firstDown(const ToyRun& run) {
    for (const Json& l : run.events("input"))
        if (l["action"] == "down") return l["t"].get<double>();
    return kNone;
}

/// The dumps of a run by label, read once.
struct Dumps {
    std::map<std::string, const Json*> byLabel;
    explicit Dumps(const ToyRun& run) {
        for (const Json& l : run.trace)
            if (l["ev"] == "dump") byLabel.emplace(l["label"].get<std::string>(), &l["objects"]);
    }
    /// The shown object at `path` in the dump `label` (several designs share paths).
    Json shown(const std::string& label, const std::string& path) const {
        auto it = byLabel.find(label);
        if (it == byLabel.end()) return Json();
        for (const Json& o : *it->second)
            if (o["path"] == path && o["active"].get<bool>()) return o;
        return Json();
    }
    double bgY(const std::string& label) const {
        return shown(label, "Canvas/car/view/pBg")["pos"][1].get<double>();
    }
};
Json shown(const ToyRun& run, const std::string& label, const std::string& path) {
    return Dumps(run).shown(label, path);
}
std::string spriteOf(const Json& o) {
    return o.is_object() && o.contains("sprite") ? o["sprite"].get<std::string>() : "";
}
std::string tagOf(const Json& o) {
    return o.is_object() && o.contains("anim") ? o["anim"]["tag"].get<std::string>() : "";
}
double bgY(const ToyRun& run, const std::string& label) { return Dumps(run).bgY(label); }

std::string label(double t) {
    char text[16];
    std::snprintf(text, sizeof text, "d%.2f", t);
    return text;
}
/// Dumps every `step` seconds from `from` to `to`, labelled by their time.
void dumpEvery(std::vector<std::string>& script, double from, double to, double step) {
    for (double t = from; t <= to + 1e-9; t += step)
        script.push_back("at " + std::to_string(t) + " dump " + label(t));
}

const char* kDisplay = "Canvas/car/pDisplay/number";
const char* kArrow = "Canvas/car/pDisplay/arrow";
const char* kDoor = "Canvas/car/pDoor";

TEST(ElevatorTrip, APressWithTheDoorsClosedRunsTheWholeTimelineToTheFrame) {
    std::vector<std::string> script = {"at 1.0 tap @numN4"};
    dumpEvery(script, 1.0, 11.0, 0.1);
    const ToyRun run = runElevator(script, 30);
    ASSERT_EQ(run.exitCode, 0);

    const double press = firstDown(run);
    const double depart = soundAt(run, "se_ev_move");
    EXPECT_NEAR(depart, press + 0.7, 2 * kFrame);
    EXPECT_NEAR(soundAt(run, "se_voice_floor_up_en"), depart + 0.05, kFrame);
    EXPECT_NEAR(soundAt(run, "se_elevator_loop"), depart + 1.0, kFrame);
    const double arrive = soundAt(run, "se_chime_a_up") - 0.05;
    EXPECT_NEAR(arrive - depart, 8.0, kFrame) << "three floors: 2 s each and 2 s";
    EXPECT_NEAR(soundAt(run, "se_elevator_loop", 0, "stop"), arrive + 0.5, kFrame);
    EXPECT_NEAR(soundAt(run, "se_voice_door_open_en"), arrive + 1.05, 2 * kFrame);
    // Open 0.8 s after the command; the idle car closes them 5 s after they came to rest.
    EXPECT_NEAR(soundAt(run, "se_voice_door_close_en"), arrive + 1.0 + 0.8 + 5.0 + 0.05, 4 * kFrame);
    EXPECT_EQ(soundCount(run, "se_voice_door_close_en"), 1);

    // The display counts each floor as the background reaches its position.
    const Dumps dumps(run);
    int counted = 0;
    for (double t = 1.0; t <= 11.0 + 1e-9; t += 0.1) {
        const std::string l = label(t);
        const double y = dumps.bgY(l);
        const std::string number = spriteOf(dumps.shown(l, kDisplay));
        const std::string arrow = spriteOf(dumps.shown(l, kArrow));
        SCOPED_TRACE(l + " at y " + std::to_string(y));
        if (t < depart) {
            EXPECT_EQ(y, 0);
            EXPECT_EQ(number, "S3_Elev_Disp_A_Num_1");
        } else if (t < arrive - kFrame / 2) { // a dump in the frame of arrival may show either
            const char* expected = y <= -1600  ? "S3_Elev_Disp_A_Num_3"
                                   : y <= -800 ? "S3_Elev_Disp_A_Num_2"
                                               : "S3_Elev_Disp_A_Num_1";
            EXPECT_EQ(number, expected);
            EXPECT_EQ(arrow, "S3_Elev_Disp_A_Arrow_Up");
            EXPECT_EQ(tagOf(dumps.shown(l, kDoor)), "Wait_Close");
            counted += number == "S3_Elev_Disp_A_Num_2";
        } else if (t > arrive + kFrame) {
            EXPECT_EQ(y, -2400);
            EXPECT_EQ(number, "S3_Elev_Disp_A_Num_4");
            EXPECT_EQ(arrow, "S3_Elev_Disp_A_Arrow_Stop");
        }
    }
    EXPECT_GT(counted, 5) << "the second floor showed for a while";
    EXPECT_EQ(dumps.shown(label(5.0), "Canvas/car/pBtn/numN4")["anim"]["state"], "On")
        << "lit during the trip";
    EXPECT_EQ(dumps.shown(label(10.0), "Canvas/car/pBtn/numN4")["anim"]["state"], "Off") << "out on arrival";
}

// What a child hears: the departure sound to the chime (0.05 s after arrival, on the
// first frame that reaches it), 2 s a floor and 2 s at every frame rate.
TEST(ElevatorTrip, ATripLastsTwoSecondsAFloorAndTwoMoreAtEveryFrameRate) {
    for (const double dt : {1.0 / 30, 1.0 / 60, 1.0 / 144})
        for (const auto& [button, floors] : {std::pair{"numN2", 1}, {"numN4", 3}, {"numR", 7}}) {
            char args[128];
            std::snprintf(args, sizeof args,
                          "--start-scene SceneElevator --lang en --seconds 20 --set 109=9 "
                          "--fixed-dt %.10f",
                          dt);
            const std::string name = std::string(button) + "-" + std::to_string(std::lround(1 / dt));
            SCOPED_TRACE(name);
            const ToyRun run =
                e2e::runToy(e2e::runFolder("." + name), {"at 1.0 tap @" + std::string(button)}, args);
            ASSERT_EQ(run.exitCode, 0);
            const double trip = soundAt(run, "se_chime_a_up") - 0.05 - soundAt(run, "se_ev_move");
            EXPECT_GE(trip, 2.0 * floors + 2 - 1e-3);
            EXPECT_LE(trip, 2.0 * floors + 2 + dt + 1e-3);
        }
}

TEST(ElevatorTrip, APressWithTheDoorsOpenClosesThemAfterTwoSecondsAndLeaves) {
    const ToyRun run = runElevator({"at 1.0 tap @numN1", "at 3.0 tap @numN4"}, 16);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NEAR(soundAt(run, "se_voice_door_open_en"), firstDown(run) + 0.05, 2 * kFrame)
        << "the current floor's button opens closed doors";
    const double close = soundAt(run, "se_voice_door_close_en") - 0.05;
    EXPECT_NEAR(close, 3.0 + 2.0, 3 * kFrame) << "two seconds after the press, the doors at rest all along";
    EXPECT_NEAR(soundAt(run, "se_ev_move"), close + 0.8 + 0.7, 4 * kFrame) << "0.7 s after they rest closed";
    EXPECT_EQ(soundCount(run, "se_voice_floor_up_en"), 1);
}

TEST(ElevatorTrip, UpToFourThenDownToTheFirstBasement) {
    const ToyRun run =
        runElevator({"at 1.0 tap @numN4", "at 2.0 tap @numB1", "at 30 dump end"}, 31, "--set 108=0");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(playedOf(run, {"se_voice_floor_up_en", "se_chime_a_up", "se_voice_door_open_en",
                             "se_voice_door_close_en", "se_voice_floor_down_en", "se_chime_a_down"}),
              (std::vector<std::string>{"se_voice_floor_up_en", "se_chime_a_up", "se_voice_door_open_en",
                                        "se_voice_door_close_en", "se_voice_floor_down_en", "se_chime_a_down",
                                        "se_voice_door_open_en"}));
    // At four the doors open 1 s after arrival, rest 3 s open, then 2 s before they close.
    const double arriveN4 = soundAt(run, "se_chime_a_up") - 0.05;
    // Each wait starts in the frame after the one before ends: a few frames in all.
    EXPECT_NEAR(soundAt(run, "se_voice_door_close_en") - 0.05, arriveN4 + 1 + 0.8 + 3 + 2, 6 * kFrame);
    EXPECT_EQ(spriteOf(shown(run, "end", kDisplay)), "S3_Elev_Disp_A_Num_B1");
    EXPECT_EQ(bgY(run, "end"), 800);
}

TEST(ElevatorTrip, HoldingTheOpenButtonKeepsTheDoorsOpenUntilFourSecondsAfterRelease) {
    const ToyRun run = runElevator({"at 1.0 tap @numN1", "at 2.5 hold @open 6.0", "at 8.0 dump held"}, 16);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(tagOf(shown(run, "held", kDoor)), "Wait_Open");
    EXPECT_EQ(shown(run, "held", "Canvas/car/pBtn/open")["anim"]["state"], "On") << "shown held down";
    EXPECT_NEAR(soundAt(run, "se_voice_door_close_en"), 8.5 + 4.0 + 0.05, 3 * kFrame);
}

TEST(ElevatorTrip, OpenAndCloseAreIgnoredDuringATrip) {
    const ToyRun run = runElevator({"at 1.0 tap @numN3", "at 3.0 tap @open", "at 4.0 hold @open 1.0",
                                    "at 5.5 tap @close", "at 5.2 dump trip"},
                                   9);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(tagOf(shown(run, "trip", kDoor)), "Wait_Close");
    const double arrive = soundAt(run, "se_chime_a_up") - 0.05;
    EXPECT_NEAR(soundAt(run, "se_voice_door_open_en"), arrive + 1.05, 2 * kFrame)
        << "first opened on arrival";
}

TEST(ElevatorTrip, AnIdleCarAsksForAButtonOnceAfterTenSeconds) {
    const ToyRun run = runElevator({}, 40);
    ASSERT_EQ(run.exitCode, 0);
    const auto start = run.sceneTime("activate", "SceneElevator");
    ASSERT_TRUE(start);
    EXPECT_EQ(soundCount(run, "se_voice_button_en"), 1);
    EXPECT_NEAR(soundAt(run, "se_voice_button_en"), *start + 10.0, 3 * kFrame);
}

// ---- the long press ----

bool buttonShown(const ToyRun& run, const std::string& l) {
    return shown(run, l, "Canvas/btn_option").is_object();
}

TEST(ElevatorGesture, AFingerLiftedAfterFourTenthsNeverShowsTheOptionButton) {
    std::vector<std::string> script = {"at 1.0 hold 100 300 0.4"};
    dumpEvery(script, 1.0, 2.0, 0.05);
    const ToyRun run = runElevator(script, 3);
    ASSERT_EQ(run.exitCode, 0);
    const Dumps dumps(run);
    for (double t = 1.0; t <= 2.0 + 1e-9; t += 0.05)
        EXPECT_FALSE(dumps.shown(label(t), "Canvas/btn_option").is_object()) << label(t);
    EXPECT_FALSE(run.logTime("opt start"));
}

TEST(ElevatorGesture, AFingerHeldOffThePanelShowsTheButtonAfterHalfASecondAndOpensTheOptionsAfterTenMore) {
    const ToyRun run = runElevator({"at 1.0 hold 100 300 10.6", "at 1.45 dump early", "at 1.6 dump shown",
                                    "at 6.5 dump half", "at 12.2 dump open"},
                                   13);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(buttonShown(run, "early"));
    EXPECT_TRUE(buttonShown(run, "shown"));
    const double fill = shown(run, "half", "Canvas/btn_option/img_setting_waku")["fill"].get<double>();
    EXPECT_NEAR(fill, 0.5, 0.02);
    const auto start = run.logTime("opt start");
    ASSERT_TRUE(start);
    EXPECT_NEAR(*start, firstDown(run) + 10.5, 3 * kFrame);
    EXPECT_NEAR(soundAt(run, "se_ui_ok1"), *start, 2 * kFrame);
    const auto exit = run.logTime(" btn option EXIT ****");
    ASSERT_TRUE(exit);
    EXPECT_GT(*exit, *start + 0.25) << "after the button's hop";
    EXPECT_TRUE(shown(run, "open", "Canvas/option_panel").is_object());
    EXPECT_FALSE(buttonShown(run, "open"));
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

// The count runs with the button hidden; when it is full the button still shows
// its hop, so that the options open and the car does not stay stopped.
TEST(ElevatorGesture, AFingerSlidOffAFloorButtonCountsUnseenAndStillOpensTheOptions) {
    const ToyRun run = runElevator(
        {"at 1.0 down 0 @numN3", "at 1.5 move 0 100 300", "at 6.0 dump counting", "at 12.5 up 0"}, 13);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(buttonShown(run, "counting"));
    const auto start = run.logTime("opt start");
    ASSERT_TRUE(start);
    EXPECT_NEAR(*start, 1.5 + 10, 3 * kFrame);
    EXPECT_TRUE(run.logTime(" btn option EXIT ****"));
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
