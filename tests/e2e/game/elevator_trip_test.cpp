// The elevator scene run headless: the timeline of a trip as the child hears and
// sees it (voices, chime, hum, display, doors), the length of a trip at every frame
// rate, the order in which requests are served, the open button held, the current
// floor's button, several fingers on the panel, and the idle announcement.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "ElevatorRun.h"

namespace {

using namespace e2e::elevator;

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

// The first tap opens the doors, which are at rest by about 1.85. Left alone they would close 5 s
// later, near 6.85, so a closing at 5.0 can only come from the second press.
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
    // The basement is requested at 2.0, when the car has already left for four, so it has to wait
    // its turn. The car leaves four near 18, takes about 10 s for four floors and opens near 29.
    // The run stops at 31, before the idle closing, which is why the expected list ends with an
    // opening.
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
    // The hold lasts from 2.5 to 8.5. An idle car would have closed its doors near 6.85, so
    // finding them open at 8.0 shows that the held button keeps them so.
    const ToyRun run = runElevator({"at 1.0 tap @numN1", "at 2.5 hold @open 6.0", "at 8.0 dump held"}, 16);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(tagOf(shown(run, "held", kDoor)), "Wait_Open");
    EXPECT_EQ(shown(run, "held", "Canvas/car/pBtn/open")["anim"]["state"], "On") << "shown held down";
    EXPECT_NEAR(soundAt(run, "se_voice_door_close_en"), 8.5 + 4.0 + 0.05, 3 * kFrame);
}

TEST(ElevatorTrip, OpenAndCloseAreIgnoredDuringATrip) {
    // Two floors take about 6 s, so the car travels from about 1.7 to 7.7 and each press on open
    // or close falls inside the trip. `soundAt` returns the first opening, so one caused by those
    // presses would come too early and fail the last check.
    const ToyRun run = runElevator({"at 1.0 tap @numN3", "at 3.0 tap @open", "at 4.0 hold @open 1.0",
                                    "at 5.5 tap @close", "at 5.2 dump trip"},
                                   9);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(tagOf(shown(run, "trip", kDoor)), "Wait_Close");
    const double arrive = soundAt(run, "se_chime_a_up") - 0.05;
    EXPECT_NEAR(soundAt(run, "se_voice_door_open_en"), arrive + 1.05, 2 * kFrame)
        << "first opened on arrival";
}

// A trip from one to two: it leaves at 1.7, arrives at 5.7, the doors open from 6.7
// to 7.5 and rest open until 10.5; the idle car closes them from 15.5 to 16.3. The
// button of the floor the car has reached is its open button: it never lights, and
// the car never comes back for it (--check-invariants watches every frame).
struct HerePress {
    const char* what;
    std::vector<std::string> script;
    int doorOpenings; ///< the open voice: on arrival, and once more for a reopening
};

TEST(ElevatorTrip, TheButtonOfTheFloorTheCarHasReachedOpensTheDoorsAndNeverLights) {
    const HerePress presses[] = {
        {"held from the press through the arrival", {"at 1.0 hold @numN2 12.0"}, 1},
        {"tapped while arriving", {"at 1.0 tap @numN2", "at 6.0 tap @numN2"}, 1},
        {"tapped while the doors open", {"at 1.0 tap @numN2", "at 7.0 tap @numN2"}, 1},
        {"tapped while they rest open", {"at 1.0 tap @numN2", "at 9.0 tap @numN2"}, 1},
        {"tapped while the idle car closes them", {"at 1.0 tap @numN2", "at 15.8 tap @numN2"}, 2},
    };
    for (const HerePress& p : presses) {
        SCOPED_TRACE(p.what);
        std::vector<std::string> script = p.script;
        script.insert(script.end(), {"at 13.5 dump idle", "at 19.0 tap @numN4", "at 33.0 dump end"});
        const ToyRun run =
            e2e::runToy(e2e::runFolder(std::size_t(&p - presses)), script,
                        "--start-scene SceneElevator --lang en --check-invariants --seconds 34");
        ASSERT_EQ(run.exitCode, 0) << "a rule broke: see the trace's error line";
        EXPECT_EQ(soundCount(run, "se_voice_door_open_en"), p.doorOpenings + 1) << "and once at four";
        EXPECT_EQ(shown(run, "idle", "Canvas/car/pBtn/numN2")["anim"]["state"], "Off");
        EXPECT_EQ(soundCount(run, "se_ev_move"), 2) << "to two, then to four; never back to two";
        EXPECT_EQ(spriteOf(shown(run, "end", kDisplay)), "S3_Elev_Disp_A_Num_4");
    }
}

// Held on, the button keeps the doors open as the open button does: they close
// 4 s after the finger lifts (the car rests idle from 10.5).
TEST(ElevatorTrip, AFingerHeldOnTheReachedFloorsButtonKeepsTheDoorsOpenUntilFourSecondsAfterItLifts) {
    const ToyRun run = runElevator({"at 1.0 hold @numN2 12.0"}, 19, "--check-invariants");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(soundCount(run, "se_voice_door_close_en"), 1);
    EXPECT_NEAR(soundAt(run, "se_voice_door_close_en"), 13.0 + 4.0 + 0.05, 3 * kFrame);
}

TEST(ElevatorTrip, TwoFingersOnTwoFloorButtonsLightBothInOneFrame) {
    const ToyRun run = runElevator(
        {"at 1.0 down 0 @numN3", "at 1.0 down 1 @numN5", "at 1.05 dump both", "at 1.2 up 0", "at 1.2 up 1"},
        30, "--check-invariants");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(shown(run, "both", "Canvas/car/pBtn/numN3")["anim"]["state"], "On");
    EXPECT_EQ(shown(run, "both", "Canvas/car/pBtn/numN5")["anim"]["state"], "On");
    EXPECT_EQ(soundCount(run, "se_chime_a_up"), 2) << "three on the way to five";
}

TEST(ElevatorTrip, AnIdleCarAsksForAButtonOnceAfterTenSeconds) {
    // No input at all. The 40 s leave about 30 s after the announcement in which a repeat would
    // raise the count above one.
    const ToyRun run = runElevator({}, 40);
    ASSERT_EQ(run.exitCode, 0);
    const auto start = run.sceneTime("activate", "SceneElevator");
    ASSERT_TRUE(start);
    EXPECT_EQ(soundCount(run, "se_voice_button_en"), 1);
    EXPECT_NEAR(soundAt(run, "se_voice_button_en"), *start + 10.0, 3 * kFrame);
}

} // namespace
