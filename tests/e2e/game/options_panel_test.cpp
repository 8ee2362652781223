// The parents' options panel with the whole toy running: the long press that opens
// it, the car standing still behind it, option changes reaching the car, the floor
// range and the volume gauge, and the three ways out (the close button, 20 s without
// a touch, the way to the title) with what each of them writes to disk.
#include <fstream>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

const char* kPanel = "Canvas/option_panel";
const char* kOptionButton = "Canvas/btn_option";
const char* kOptionRing = "Canvas/btn_option/img_setting_waku";
const char* kBackground = "Canvas/car/view/pBg"; // one per scenery; the shown one is active
const char* kDoor = "Canvas/car/pDoor";          // one per design
const char* kDoorLeft = "Canvas/car/pDoor/left";
const char* kFloorNumber = "Canvas/car/pDisplay/number";
const char* kVolume = "Canvas/option_panel/board/obj_vol_other";
const char* kFade = "libSceneFade/FadeCanvas";
const char* kHum = "se_elevator_loop";
const char* kWall = "120 320"; // the car's wall, well away from the button panel

std::string at(double t) { return "at " + std::to_string(t) + " "; }

/// A finger held on the wall from t for s seconds.
std::string holdOnWall(double t, double s) { return at(t) + "hold " + kWall + " " + std::to_string(s); }

/// Script lines that open the panel the quick way: a finger on the wall at t, slid
/// onto the option button once it shows and held there. The panel is open by t + 2:
/// half a second until the button shows, a tenth beside it, one second on it, its hop.
std::vector<std::string> openPanelAt(double t) {
    return {at(t) + "down 0 " + kWall, at(t + 0.6) + "move 0 @btn_option", at(t + 1.8) + "up 0"};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ToyRun runElevator(const std::vector<std::string>& script, double seconds, const e2e::fs::path& dir) {
    return e2e::runToy(dir, script,
                       "--start-scene SceneElevator --lang en --seconds " + std::to_string(seconds));
}
ToyRun runElevator(const std::vector<std::string>& script, double seconds) {
    return runElevator(script, seconds, e2e::runFolder());
}

/// A store as a settled second run finds it after the first run's defaults, minus the
/// slots that only a flush writes: a file holding every slot and the time stamps has
/// been flushed by this run.
e2e::fs::path folderWithPartialStore() {
    const auto dir = e2e::runFolder();
    std::ofstream(dir / "data" / "prefs.json")
        << R"({"int":{"data_init":1,"other_data108":2,"other_data109":8,"other_data211":5}})";
    return dir;
}

Json shown(const ToyRun& run, const std::string& label, const std::string& path) {
    return run.activeObject(label, path);
}
bool isShown(const ToyRun& run, const std::string& label, const std::string& path) {
    return shown(run, label, path).is_object();
}

/// The names of the elevator's floor buttons that are shown in that dump.
std::vector<std::string> shownFloorButtons(const ToyRun& run, const std::string& label) {
    std::vector<std::string> names;
    for (const Json& l : run.events("dump"))
        if (l["label"] == label)
            for (const Json& o : l["objects"]) {
                const std::string path = o["path"];
                const auto slash = path.rfind('/');
                if (o["active"].get<bool>() && path.rfind("Canvas/car/pBtn/num", 0) == 0 &&
                    slash == std::string("Canvas/car/pBtn").size())
                    names.push_back(path.substr(slash + 1));
            }
    return names;
}

/// Times at which a clip really started (action "play") or stopped.
std::vector<double> soundTimes(const ToyRun& run, const std::string& clip,
                               const std::string& action = "play") {
    std::vector<double> times;
    for (const Json& l : run.events("sound"))
        if (l["action"] == action && l["clip"] == clip) times.push_back(l["t"].get<double>());
    return times;
}
std::vector<double> chimes(const ToyRun& run) {
    std::vector<double> times;
    for (const Json& l : run.events("sound"))
        if (l["action"] == "play" && l["clip"].get<std::string>().rfind("se_chime_", 0) == 0)
            times.push_back(l["t"].get<double>());
    return times;
}
int logCount(const ToyRun& run, const std::string& text) {
    int n = 0;
    for (const Json& l : run.events("log"))
        n += l["msg"].get<std::string>().find(text) != std::string::npos;
    return n;
}

int storedSlot(const Json& store, int slot) {
    const Json& v = store["int"]["other_data" + std::to_string(slot)];
    return v.is_number_integer() ? v.get<int>() : -1;
}

// ---- the gesture ----

TEST(OptionsPanel, AFingerLiftedBeforeHalfASecondNeverShowsTheOptionButtonAndOneHeldLongerDoes) {
    const ToyRun run =
        runElevator({holdOnWall(0.5, 0.4), "at 0.88 dump short_held", "at 1.3 dump short_lifted",
                     holdOnWall(2.0, 0.6), "at 2.58 dump long_held", "at 3.0 dump long_lifted"},
                    3.2);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(isShown(run, "short_held", kOptionButton));
    EXPECT_FALSE(isShown(run, "short_lifted", kOptionButton));
    EXPECT_TRUE(isShown(run, "long_held", kOptionButton));
    EXPECT_FALSE(isShown(run, "long_lifted", kOptionButton)) << "lifting hides it again";
    EXPECT_TRUE(soundTimes(run, "se_ui_ok1").empty());
}

TEST(OptionsPanel, AFingerHeldTenAndAHalfSecondsOnTheWallOpensThePanel) {
    const ToyRun run = runElevator(
        {holdOnWall(0.5, 11.0), "at 6.0 dump counting", "at 10.9 dump almost", "at 11.45 dump open"}, 11.6);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(isShown(run, "counting", kOptionButton));
    EXPECT_NEAR(shown(run, "counting", kOptionRing)["fill"].get<double>(), 0.5, 0.01) << "5 s of 10";
    EXPECT_FALSE(isShown(run, "almost", kPanel));
    EXPECT_TRUE(isShown(run, "open", kPanel));
    EXPECT_FALSE(isShown(run, "open", kOptionButton)) << "the button hides once the panel is up";
    const auto ok = soundTimes(run, "se_ui_ok1");
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_NEAR(ok[0], 0.5 + 10.5, 0.05);
}

TEST(OptionsPanel, AFingerSlidOntoTheOptionButtonOpensThePanelAfterOneSecondThere) {
    const ToyRun run = runElevator(openPanelAt(0.5) + std::vector<std::string>{"at 2.5 dump open"}, 2.6);
    ASSERT_EQ(run.exitCode, 0);
    const auto ok = soundTimes(run, "se_ui_ok1");
    ASSERT_EQ(ok.size(), 1u);
    // 0.5 s until the button shows, 0.1 s beside it, then ten times as fast on it.
    EXPECT_GT(ok[0], 0.5 + 1.5);
    EXPECT_LT(ok[0], 0.5 + 1.7);
    EXPECT_TRUE(isShown(run, "open", kPanel));
}

TEST(OptionsPanel, AFingerThatBeganOnAFloorButtonShowsTheOptionButtonOnlyOnceItRestsOffThePanel) {
    const ToyRun stays = runElevator(
        {"at 0.5 down 0 @numN4", "at 1.2 dump early", "at 6.0 dump mid", "at 11.8 dump late", "at 12.0 up 0"},
        12.2);
    ASSERT_EQ(stays.exitCode, 0);
    for (const char* label : {"early", "mid", "late"}) {
        EXPECT_FALSE(isShown(stays, label, kOptionButton)) << label;
        EXPECT_FALSE(isShown(stays, label, kPanel)) << label;
    }
    EXPECT_TRUE(soundTimes(stays, "se_ui_ok1").empty());

    // Slid off the panel, the finger rests afresh where it stops: the button shows
    // half a second later, as for any finger resting there, and fills as usual.
    const ToyRun slides =
        runElevator({"at 0.5 down 0 @numN4", at(0.7) + "move 0 " + kWall, "at 1.1 dump resting",
                     "at 5.0 dump counting", "at 11.9 dump open", "at 12.0 up 0"},
                    12.1, e2e::runFolder(".slides"));
    ASSERT_EQ(slides.exitCode, 0);
    EXPECT_FALSE(isShown(slides, "resting", kOptionButton));
    EXPECT_TRUE(isShown(slides, "counting", kOptionButton));
    const auto ok = soundTimes(slides, "se_ui_ok1");
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_NEAR(ok[0], 0.7 + 0.5 + 10, 0.05);
    EXPECT_TRUE(isShown(slides, "open", kPanel));
}

// ---- the car behind the panel ----

TEST(OptionsPanel, ATripStandsStillWhileThePanelIsOpenAndArrivesAfterClosingLateByThatTime) {
    const std::vector<std::string> trip = {"at 0.5 tap @numN7"};
    const ToyRun alone = runElevator(trip, 16, e2e::runFolder(".alone"));
    ASSERT_EQ(alone.exitCode, 0);
    ASSERT_EQ(chimes(alone).size(), 1u);

    const ToyRun run = runElevator(trip + openPanelAt(1.5) +
                                       std::vector<std::string>{"at 1.4 dump before", "at 4.0 dump open1",
                                                                "at 6.0 dump open2", "at 6.5 tap @btn_close",
                                                                "at 7.5 dump closed"},
                                   20);
    ASSERT_EQ(run.exitCode, 0);
    const auto opened = soundTimes(run, "se_ui_ok1");
    const auto closed = run.logTime("game come back");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(isShown(run, "open1", kPanel));
    EXPECT_FALSE(isShown(run, "closed", kPanel));

    const Json before = shown(run, "before", kBackground)["pos"],
               open1 = shown(run, "open1", kBackground)["pos"],
               open2 = shown(run, "open2", kBackground)["pos"],
               after = shown(run, "closed", kBackground)["pos"];
    EXPECT_NE(before, open1) << "the trip was under way";
    EXPECT_EQ(open1, open2) << "and stands still behind the panel";
    EXPECT_NE(open2, after) << "and goes on once it closed";

    // It stood from the moment the button hopped until the panel closed.
    const auto chime = chimes(run);
    ASSERT_EQ(chime.size(), 1u);
    EXPECT_NEAR(chime[0] - chimes(alone)[0], *closed - opened[0], 0.05);

    // The hum went on all the while.
    const auto humOn = soundTimes(run, kHum), humOff = soundTimes(run, kHum, "stop");
    ASSERT_EQ(humOn.size(), 1u);
    EXPECT_LT(humOn[0], opened[0]);
    ASSERT_EQ(humOff.size(), 1u);
    EXPECT_GT(humOff[0], chime[0]);
}

TEST(OptionsPanel, ADoorChangeDuringATripPutsTheCarBackAtItsFloorWithClosedDoorsAndNoCall) {
    // Without the change the trip would arrive at about 17.3 s.
    const ToyRun run = runElevator(
        std::vector<std::string>{"at 0.4 dump start", "at 0.5 tap @numN7", "at 1.4 dump moving"} +
            openPanelAt(1.5) +
            std::vector<std::string>{"at 4.0 tap @opt_ev_door", "at 5.0 tap @btn_close", "at 6.0 dump closed",
                                     "at 17.9 dump late", "at 18.0 tap @numN3", "at 33.5 dump final"},
        33.6);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(shown(run, "moving", "Canvas/car/pBtn/numN7")["anim"]["state"], "On");
    EXPECT_EQ(logCount(run, "chg_opt ev_door , 1"), 1);
    for (const char* label : {"closed", "late"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(shown(run, label, kDoorLeft)["sprite"], "S3_Elev_Door_B");
        EXPECT_EQ(shown(run, label, kDoor)["anim"]["tag"], "Wait_Close");
        EXPECT_EQ(shown(run, label, kFloorNumber)["sprite"], "S3_Elev_Disp_A_Num_1");
        EXPECT_EQ(shown(run, label, kBackground)["pos"], shown(run, "start", kBackground)["pos"])
            << "the scenery of the first floor";
        for (const std::string& name : shownFloorButtons(run, label))
            EXPECT_EQ(shown(run, label, "Canvas/car/pBtn/" + name)["anim"]["state"], "Off") << name;
    }
    const auto humOff = soundTimes(run, kHum, "stop");
    ASSERT_FALSE(humOff.empty());
    EXPECT_LT(humOff[0], *run.logTime("game come back")) << "the hum ends with the trip";
    EXPECT_EQ(storedSlot(e2e::storeFile(run), 102), 1);

    // The call to 7F is gone for good: the next trip ends at 3F with the new doors'
    // chime, and the car does not set off for 7F afterwards.
    const auto chime = chimes(run);
    ASSERT_EQ(chime.size(), 1u);
    EXPECT_GT(chime[0], 18.0) << "the first trip never arrived";
    EXPECT_EQ(soundTimes(run, "se_chime_b_up"), chime);
    EXPECT_EQ(logCount(run, "evMoveInit"), 2);
    EXPECT_EQ(shown(run, "final", kFloorNumber)["sprite"], "S3_Elev_Disp_A_Num_3");
}

TEST(OptionsPanel, AnIllustrationSetChangeDuringATripLetsTheTripArrive) {
    const ToyRun run =
        runElevator(std::vector<std::string>{"at 0.5 tap @numN7"} + openPanelAt(1.5) +
                        std::vector<std::string>{"at 4.0 tap @opt_item", "at 5.0 tap @btn_close"},
                    19);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(logCount(run, "chg_opt item , 1"), 1);
    EXPECT_EQ(chimes(run).size(), 1u);
    EXPECT_EQ(storedSlot(e2e::storeFile(run), 106), 1);
}

// ---- the panel's own controls ----

TEST(OptionsPanel, OfTwoFingersBeganInOneFrameOnOptionButtonsOnlyTheFirstTouchSteps) {
    // Button 3 under the first finger, button 5 under the second, then the other way round.
    const ToyRun run = runElevator(
        openPanelAt(0.5) + std::vector<std::string>{"at 3.0 down 0 @opt_ev_openclose",
                                                    "at 3.0 down 1 @opt_bg_chg", "at 3.1 up 0", "at 3.1 up 1",
                                                    "at 4.0 down 0 @opt_bg_chg",
                                                    "at 4.0 down 1 @opt_ev_openclose", "at 4.1 up 0",
                                                    "at 4.1 up 1", "at 5.0 tap @btn_close"},
        6);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(logCount(run, "touch opt"), 2);
    const Json store = e2e::storeFile(run);
    EXPECT_EQ(storedSlot(store, 104), 1) << "open/close design stepped once";
    EXPECT_EQ(storedSlot(store, 101), 1) << "background stepped once";
}

TEST(OptionsPanel, TwentySecondsWithoutATouchCloseThePanelAndFlushEverySlot) {
    // The back key in between is no touch: it neither closes the panel nor starts the
    // idle time again.
    const ToyRun run =
        runElevator(openPanelAt(0.5) + std::vector<std::string>{"at 5.0 back", "at 5.2 dump back",
                                                                "at 12.45 dump half", "at 23.0 dump closed"},
                    23.2, folderWithPartialStore());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(isShown(run, "back", kPanel));
    EXPECT_FALSE(run.sceneTime("load", "SceneTitle"));
    const auto opened = run.logTime(" btn option EXIT");
    ASSERT_TRUE(opened);
    EXPECT_NEAR(
        shown(run, "half", "Canvas/option_panel/board/btn_close/img_close_waku")["fill"].get<double>(),
        (12.45 - *opened) / 20, 0.01);
    const auto back = soundTimes(run, "se_ui_back");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0] - *opened, 20, 0.05);
    const auto saved = run.logTime("save_now");
    ASSERT_TRUE(saved);
    EXPECT_GT(*saved, back[0]) << "after the close button's hop";
    EXPECT_FALSE(isShown(run, "closed", kPanel));

    const Json store = e2e::storeFile(run);
    ASSERT_TRUE(store.is_object());
    for (int i = 0; i < 2048; ++i)
        ASSERT_TRUE(store["int"].contains("other_data" + std::to_string(i))) << i;
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(store["string"].contains("time_data" + std::to_string(j))) << j;
}

TEST(OptionsPanel, TheVolumeAreasSetGaugeAndMarkerAndTheLevelIsStoredOnClose) {
    const ToyRun run = runElevator(
        openPanelAt(0.5) + std::vector<std::string>{"at 3.0 tap @hit_volf_0", "at 3.2 dump level0",
                                                    "at 3.5 tap @hit_volf_5", "at 3.7 dump level5",
                                                    "at 4.0 tap @hit_volf_2", "at 4.5 tap @btn_close"},
        5.5, folderWithPartialStore());
    ASSERT_EQ(run.exitCode, 0);
    const std::string gauge = std::string(kVolume) + "/Gauge", flag = std::string(kVolume) + "/Flag";
    EXPECT_DOUBLE_EQ(shown(run, "level0", gauge)["fill"].get<double>(), 0.0);
    EXPECT_EQ(shown(run, "level0", flag)["pos"], (Json{-40.0, -14.0}));
    EXPECT_DOUBLE_EQ(shown(run, "level5", gauge)["fill"].get<double>(), 1.0);
    EXPECT_EQ(shown(run, "level5", flag)["pos"], (Json{200.0, -14.0}));
    const Json store = e2e::storeFile(run);
    EXPECT_EQ(storedSlot(store, 211), 2);
    EXPECT_TRUE(store["string"].contains("time_data0")) << "stored by the close, not only by the quit";
}

TEST(OptionsPanel, TheFloorRangeNeverShrinksToOneFloorAndReachesTheCarWhenTheFingerLifts) {
    // The bottom handle (floor 1) dragged up through 3F and 6F onto 7F's row, the top
    // handle's, and past it.
    const ToyRun run = runElevator(
        openPanelAt(0.5) + std::vector<std::string>{"at 3.0 dump before", "at 3.0 down 0 @obj_btnD",
                                                    "at 3.2 move 0 85 405", "at 3.4 move 0 85 279",
                                                    "at 3.6 move 0 85 237", "at 3.7 dump onTop",
                                                    "at 3.8 move 0 85 195", "at 3.9 dump past", "at 4.0 up 0",
                                                    "at 4.2 dump lifted", "at 4.5 tap @btn_close"},
        5.5);
    ASSERT_EQ(run.exitCode, 0);
    const std::string handle = "Canvas/option_panel/board/scp_floor/obj_btnD";
    const std::string top = "Canvas/option_panel/board/scp_floor/obj_btnU";
    const std::vector<std::string> allFloors = {"numN1", "numN2", "numN3", "numN4",
                                                "numN5", "numN6", "numN7"};
    ASSERT_EQ(shownFloorButtons(run, "before"), allFloors);
    for (const char* label : {"onTop", "past"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(shown(run, label, handle + "/numbottom")["sprite"], "S2_Floor_Num_6")
            << "stopped one below 7F";
        EXPECT_EQ(shown(run, label, handle)["pos"][1], 42 * 7 - 210);
        EXPECT_EQ(shown(run, label, top + "/numtop")["sprite"], "S2_Floor_Num_7");
        EXPECT_EQ(shown(run, label, handle)["anim"]["state"], "On") << "held";
        EXPECT_EQ(shownFloorButtons(run, label), allFloors) << "the car keeps its panel during the drag";
    }
    EXPECT_EQ(shownFloorButtons(run, "lifted"), (std::vector<std::string>{"numN6", "numN7"}));
    const Json store = e2e::storeFile(run);
    EXPECT_EQ(storedSlot(store, 108), 7);
    EXPECT_EQ(storedSlot(store, 109), 8);
}

// ---- the way to the title ----

TEST(OptionsPanel, TheWayToTheTitleFadesChangesSceneAndFlushesNothingButKeepsTheChange) {
    const ToyRun run = runElevator(
        openPanelAt(0.5) + std::vector<std::string>{"at 3.0 tap @opt_ev_door", "at 3.5 tap @btn_btitle",
                                                    "at 4.1 dump fading", "at 5.5 dump title"},
        5.7, folderWithPartialStore());
    ASSERT_EQ(run.exitCode, 0);
    const auto back = soundTimes(run, "se_ui_back");
    ASSERT_EQ(back.size(), 1u);
    const Json fade = shown(run, "fading", kFade);
    ASSERT_TRUE(fade.is_object()) << "the black fade runs";
    EXPECT_GT(fade["alpha"].get<double>(), 0.0);
    EXPECT_LT(fade["alpha"].get<double>(), 1.0);
    const auto load = run.sceneTime("load", "SceneTitle"), active = run.sceneTime("activate", "SceneTitle");
    ASSERT_TRUE(load && active);
    EXPECT_GT(*load, back[0] + 0.5) << "the scene changes once the screen is black";
    EXPECT_EQ(run.sceneCount("activate", "SceneTitle"), 1);
    EXPECT_FALSE(isShown(run, "title", kFade));
    EXPECT_FALSE(isShown(run, "title", kPanel));

    EXPECT_FALSE(run.logTime("save_now")) << "this way out flushes nothing";
    EXPECT_FALSE(run.logTime("game come back"));
    // The title's car is drawn from the slots in memory: it has the new doors.
    EXPECT_EQ(shown(run, "title", kDoorLeft)["sprite"], "S3_Elev_Door_B");
    // The file holds what the quit at the run's end wrote from the preference store,
    // but neither the time stamps nor the untouched slots that a flush adds.
    const Json store = e2e::storeFile(run);
    EXPECT_EQ(storedSlot(store, 102), 1);
    EXPECT_FALSE(store["string"].contains("time_data0"));
    EXPECT_FALSE(store["int"].contains("other_data2047"));
}

} // namespace
