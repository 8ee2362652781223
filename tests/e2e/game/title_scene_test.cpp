// The title scene end to end: the car as saved, the camera button over the none and
// test cameras, the error box, the back key, and the way into the elevator.
#include <algorithm>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

const char* kNumber = "Canvas/car/pDisplay/number";
const char* kCaption = "Canvas/title/column/btn_camera/img_msg";
const char* kError = "Canvas/obj_error";
const char* kErrorText = "Canvas/obj_error/text_errormsg";
const char* kCameraView = "Canvas/car/view/camera";

// An object that is absent or has no sprite gives an empty string, so a failed lookup appears in
// the comparison as "" against the expected name.
std::string spriteAt(const ToyRun& run, const std::string& label, const std::string& path) {
    const Json o = run.activeObject(label, path);
    return o.is_object() && o.contains("sprite") ? o["sprite"].get<std::string>() : "";
}

// The first object with this path in a dump of this label decides. A label or path that does not
// occur gives false, the same answer as an object that is there but inactive.
bool shown(const ToyRun& run, const std::string& label, const std::string& path) {
    for (const Json& l : run.events("dump"))
        if (l["label"] == label)
            for (const Json& o : l["objects"])
                if (o["path"] == path) return o["active"].get<bool>();
    return false;
}

// Read from the store file once the run is over, so it tells what was last saved, not what the
// scene held at some moment.
int storedCamera(const ToyRun& run) { return e2e::storeFile(run)["int"]["other_data212"].get<int>(); }

/// Sounds that started between from and to (seconds).
int soundsBetween(const ToyRun& run, double from, double to) {
    // The whole condition is added as 0 or 1. The range is half open: a sound at exactly `to` is
    // left out, so two adjoining ranges do not count it twice.
    int n = 0;
    for (const Json& s : run.events("sound"))
        n += s["action"] == "play" && s["t"].get<double>() >= from && s["t"].get<double>() < to;
    return n;
}

double lastTime(const ToyRun& run) { return run.trace.empty() ? -1 : run.trace.back()["t"].get<double>(); }

TEST(TitleScene, TheDisplayShowsTheGroundFloorWhenTheRangeReachesItElseTheLowest) {
    struct Case {
        const char* range;
        const char* sprite;
    };
    // Slots 108 and 109 hold the ends of the range as indexes from the bottom: 0 is B2, 1 is B1, 2
    // is floor 1, 3 is floor 2. The range 1 to 5 contains index 2, so floor 1 is expected; 3 to 8
    // and 0 to 1 do not, so their lower ends, 2 and B2, are.
    const Case cases[] = {
        {"--set 108=3 --set 109=8", "S3_Elev_Disp_A_Num_2"},  // 2 to 7
        {"--set 108=0 --set 109=1", "S3_Elev_Disp_A_Num_B2"}, // B2 to B1
        {"--set 108=1 --set 109=5", "S3_Elev_Disp_A_Num_1"},  // B1 to 4
    };
    int i = 0;
    for (const Case& c : cases) {
        const ToyRun run = e2e::runToy(e2e::runFolder(std::size_t(i++)), {"at 0.2 dump d"},
                                       std::string("--start-scene SceneTitle --seconds 0.3 ") + c.range);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(spriteAt(run, "d", kNumber), c.sprite) << c.range;
    }
}

// The words as drawn: the marks where a Japanese line may break are not.
std::string drawn(const Json& text) {
    std::string s = text.is_string() ? text.get<std::string>() : "";
    // The mark U+200B takes three bytes in UTF-8, hence the erase of 3. Each pass removes one
    // mark, so the search ends when none is left; a text without marks comes back unchanged.
    for (std::size_t at; (at = s.find("\u200b")) != std::string::npos;)
        s.erase(at, 3);
    return s;
}

TEST(TitleScene, AStoredCameraModeWithoutACameraIsCheckedRefusedAndExplainedInTheLanguage) {
    struct Case {
        const char* lang;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {"ja", "カメラが見つかりません。カメラをつないで、もう一度ためしてください。", "S1_Btn_Camera1_Jp"},
        {"en", "No camera found. Connect a camera and try again.", "S1_Btn_Camera1_En"},
    };
    for (const Case& c : cases) {
        // Slot 212 starts at 3, so the 0 read back at the end can't be the starting value: the
        // refusal itself must have been stored.
        const ToyRun run = e2e::runToy(
            e2e::runFolder(std::string(".") + c.lang), {"at 0.5 dump err"},
            std::string("--start-scene SceneTitle --seconds 0.6 --set 212=3 --camera none --lang ") + c.lang);
        ASSERT_EQ(run.exitCode, 0);
        const auto check = run.logTime("step chg check"), refused = run.logTime("no camera"),
                   off = run.logTime("step chg off");
        ASSERT_TRUE(check && refused && off);
        // Equal times are allowed, since steps of the same frame may carry the same time.
        EXPECT_LE(*check, *refused);
        EXPECT_LE(*refused, *off);
        EXPECT_TRUE(shown(run, "err", kError));
        EXPECT_EQ(drawn(run.activeObject("err", kErrorText)["text"]), c.message);
        EXPECT_EQ(spriteAt(run, "err", kCaption), c.caption);
        EXPECT_EQ(storedCamera(run), 0);
    }
}

// The camera's lamp lights only with the camera view: the title's check on a stored
// choice captures nothing, and the first capture of the run follows the press on start.
TEST(TitleScene, AStoredCameraChoiceIsCheckedWithoutCapturingUntilStartIsPressed) {
    const ToyRun run = e2e::runToy(e2e::runFolder(), {"at 3.0 tap @btn_start", "at 6.0 dump elev"},
                                   "--start-scene SceneTitle --seconds 6.1 --set 212=3 --camera test");
    ASSERT_EQ(run.exitCode, 0);
    // The first camera event of the run has to be the check, and before 0.5 s, long before the tap
    // at 3.0. A capture started by the title would come first here or fail the comparison with the
    // elevator's opening below.
    const std::vector<Json> camera = run.events("camera");
    ASSERT_FALSE(camera.empty());
    EXPECT_EQ(camera[0]["action"], "check");
    EXPECT_LT(camera[0]["t"].get<double>(), 0.5);
    const auto press = run.logTime("save_now"), open = run.sceneTime("activate", "SceneElevator");
    ASSERT_TRUE(press && open);
    for (const Json& e : camera)
        if (e["action"] == "start") {
            EXPECT_GE(e["t"].get<double>(), *open) << e.dump();
        }
    // The loop above also passes when no capture started at all, so at least one is asked for
    // here.
    EXPECT_GT(
        std::count_if(camera.begin(), camera.end(), [](const Json& e) { return e["action"] == "start"; }), 0);
    EXPECT_TRUE(shown(run, "elev", kCameraView));
}

TEST(TitleScene, ATapWhileTheErrorBoxShowsOnlyClosesItEvenOnStart) {
    // The stored mode with no camera brings the error box up before the first tap. Both taps aim
    // at the same button, so the box alone makes the difference between them.
    const ToyRun run = e2e::runToy(e2e::runFolder(),
                                   {"at 0.5 tap @btn_start", "at 0.7 dump closed", "at 1.5 tap @btn_start"},
                                   "--start-scene SceneTitle --seconds 4 --set 212=3 --camera none");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(shown(run, "closed", kError));
    EXPECT_EQ(soundsBetween(run, 0.5, 0.6), 1);
    // The first tap started nothing; the second went in.
    const auto saved = run.logTime("save_now"), load = run.sceneTime("load", "SceneElevator");
    ASSERT_TRUE(saved && load);
    EXPECT_GE(*saved, 1.5);
    EXPECT_GE(*load, 1.5);
}

TEST(TitleScene, WithACameraEachPressTurnsTheCameraModeOnThenOffAndStoresIt) {
    struct Case {
        int presses;
        const char* caption;
        int stored;
    };
    // An odd number of presses ends with the mode on, an even number with it off. The third press
    // shows that the button keeps switching after a full round.
    const Case cases[] = {
        {1, "S1_Btn_Camera3_En", 1}, {2, "S1_Btn_Camera1_En", 0}, {3, "S1_Btn_Camera3_En", 1}};
    // Each number of presses is a run of its own, because the store file is read after the end and
    // shows just the last state.
    for (const Case& c : cases) {
        std::vector<std::string> script;
        for (int p = 0; p < c.presses; ++p)
            script.push_back("at " + std::to_string(0.5 + p) + " tap @btn_camera");
        // Presses come at 0.5, 1.5 and 2.5, so for three the dump at 3.2 is 0.7 s after the last
        // one, and the run ends at 3.3.
        script.push_back("at " + std::to_string(c.presses + 0.2) + " dump cam");
        const ToyRun run = e2e::runToy(e2e::runFolder(std::size_t(c.presses)), script,
                                       "--start-scene SceneTitle --lang en --camera test --seconds " +
                                           std::to_string(c.presses + 0.3));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(spriteAt(run, "cam", kCaption), c.caption) << c.presses;
        EXPECT_EQ(storedCamera(run), c.stored) << c.presses;
        // Access is asked for once a visit; later presses only switch.
        int checks = 0;
        for (const Json& l : run.events("log"))
            checks += l["msg"] == "step chg check";
        EXPECT_EQ(checks, 1);
    }
}

TEST(TitleScene, TheBackKeyQuitsAtOnceAlsoWhileTheTitleWaitsAndTheStoreIsSaved) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
    };
    const Case cases[] = {
        {"idle", {"at 1.0 back"}},
        {"camera", {"at 1.0 tap @btn_camera", "at 1.05 back"}}, // during the press
        {"start", {"at 1.0 tap @btn_start", "at 1.1 back"}},    // while leaving
    };
    for (const Case& c : cases) {
        const ToyRun run = e2e::runToy(e2e::runFolder(std::string(".") + c.name), c.script,
                                       "--start-scene SceneTitle --seconds 6 --set 103=2 --camera test");
        ASSERT_EQ(run.exitCode, 0) << c.name;
        // The run is allowed 6 s and the back key comes at 1.1 at the latest, so a trace that
        // stops before 1.2 means the key ended it, not the time limit.
        EXPECT_LT(lastTime(run), 1.2) << c.name;
        // In the start case the button was pressed 0.1 s before the back key: the quit has to win
        // over the scene change already under way.
        EXPECT_FALSE(run.sceneTime("load", "SceneElevator")) << c.name;
        const Json store = e2e::storeFile(run);
        ASSERT_TRUE(store.is_object()) << c.name;
        EXPECT_EQ(store["int"]["other_data103"], 2) << c.name;
    }
}

TEST(TitleScene, StartFlushesTheStoreAndTheElevatorOpensWithinTheCoversTime) {
    const ToyRun run = e2e::runToy(e2e::runFolder(), {"at 1.0 tap @btn_start", "at 4.0 dump elev"},
                                   "--start-scene SceneTitle --seconds 4.1 --set 104=3 --camera test");
    ASSERT_EQ(run.exitCode, 0);
    const auto saved = run.logTime("save_now"), covering = run.logTime("fd start"),
               load = run.sceneTime("load", "SceneElevator"),
               open = run.sceneTime("activate", "SceneElevator");
    ASSERT_TRUE(saved && covering && load && open);
    // The settings are flushed before the cover starts, so the scene change begins with them
    // already written.
    EXPECT_LE(*saved, *covering);
    // The cover rests, the scene loads in the background and waits out the 1 s hold:
    // the load itself adds no more than a few frames.
    EXPECT_LE(*open - *load, 1.0 + 0.05);
    EXPECT_GE(*open - *load, 1.0);
    const Json store = e2e::storeFile(run);
    ASSERT_TRUE(store.is_object());
    int slots = 0;
    // Slots 0 to 2047 must all be in the file although the command line set just one of them. The
    // check on slot 104 below shows that filling in the rest left the given value alone.
    for (int i = 0; i < 2048; ++i)
        slots += store["int"].contains("other_data" + std::to_string(i));
    EXPECT_EQ(slots, 2048);
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(store["string"].contains("time_data" + std::to_string(j))) << j;
    EXPECT_EQ(store["int"]["other_data104"], 3);
    EXPECT_FALSE(shown(run, "elev", kCameraView)); // the camera mode was off
}

// The title appears under the splash's cover, which then lifts for about half a
// second; a child who presses start in that moment still gets the elevator, once.
TEST(TitleScene, StartPressedWhileTheTitleIsStillUncoveringStillOpensTheElevator) {
    // No start scene is given, so the run begins with the splash and reaches the title through its
    // real cover.
    const ToyRun run =
        e2e::runToy(e2e::runFolder(), {"at 6.0 tap @btn_start"}, "--seconds 12 --check-invariants");
    ASSERT_EQ(run.exitCode, 0);
    const auto title = run.sceneTime("activate", "SceneTitle");
    ASSERT_TRUE(title);
    // The tap's time is fixed in the script while the title's depends on the splash. If the splash
    // gets shorter, this stops the test instead of letting it press on a title long uncovered; the
    // tap then has to move along.
    ASSERT_LT(6.0 - *title, 0.3) << "the press lands during the uncover";
    const auto open = run.sceneTime("activate", "SceneElevator");
    ASSERT_TRUE(open) << "the title waited for ever";
    EXPECT_LT(*open, 6.0 + 4);
    int activations = 0;
    for (const Json& s : run.events("scene"))
        activations += s["action"] == "activate" && s["name"] == "SceneElevator";
    EXPECT_EQ(activations, 1);
}

TEST(TitleScene, WithTheCameraOnTheElevatorShowsTheCamera) {
    // The camera is switched on first, since the press on start leaves the title and its camera
    // button behind.
    const ToyRun run =
        e2e::runToy(e2e::runFolder(), {"at 0.5 tap @btn_camera", "at 1.5 tap @btn_start", "at 4.5 dump elev"},
                    "--start-scene SceneTitle --seconds 4.6 --camera test");
    ASSERT_EQ(run.exitCode, 0);
    const auto open = run.sceneTime("activate", "SceneElevator"),
               started = run.logTime("Started camera preview");
    ASSERT_TRUE(open && started);
    EXPECT_GE(*started, *open);
    EXPECT_TRUE(shown(run, "elev", kCameraView));
}

// The question itself, behind the parents' gate: tests/e2e/game/parents_gate_test.cpp.
TEST(TitleScene, TheHomePageButtonOpensTheParentsGateSilentlyAndAsksNothingYet) {
    // The yes at 0.8 is there to answer a question, should one be open. With the gate still in
    // front there is none, so neither a dialog nor an opened page may appear in the trace.
    const ToyRun run =
        e2e::runToy(e2e::runFolder(), {"at 0.5 tap @btn_webpage", "at 0.7 dump gate", "at 0.8 dialog yes"},
                    "--start-scene SceneTitle --seconds 1.0");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(shown(run, "gate", "Canvas/obj_gate"));
    EXPECT_EQ(soundsBetween(run, 0.5, 0.7), 0);
    EXPECT_TRUE(run.events("dialog").empty());
    EXPECT_TRUE(run.events("url").empty());
}

} // namespace
