// Keyboard play in the elevator, the whole toy running: digits, B, Shift+B and R
// press the floor buttons that are in range, space is the open button (held, it
// holds it), a letter flies its own picture with the touch sound, named in
// Japanese, any other key sparkles with the touch sound; a held key
// presses again only every 0.3 s, and no key reaches the car while the options
// panel is open.
#include <cmath>
#include <limits>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

constexpr double kFrame = 1.0 / 60 + 1e-4;
const char* kSparkle = "Canvas/sparkle/efc_trans/t_efc";
const char* kFlight = "Canvas/illust/efc_item_trans/t_item";
const char* kPanel = "Canvas/option_panel";
const char* kWall = "120 320"; // the car's wall, well away from the button panel

// `extra` goes to the end of the command line, after the scene, language and length; the tests use
// it for `--set` values.
ToyRun runElevator(const std::vector<std::string>& script, double seconds, const std::string& extra = "") {
    return e2e::runToy(e2e::runFolder(), script,
                       "--start-scene SceneElevator --lang en --seconds " + std::to_string(seconds) + " " +
                           extra);
}

// Returns an empty list for a clip that never played, so tests assert the size before they index
// into it.
std::vector<double> soundTimes(const ToyRun& run, const std::string& clip) {
    std::vector<double> out;
    for (const Json& l : run.events("sound"))
        if (l["clip"] == clip && l["action"] == "play") out.push_back(l["t"].get<double>());
    return out;
}
// Selects by the trace's `kind`, not by clip name, so a check on "voice" also notices a voice the
// test did not expect.
std::vector<std::string> clips(const ToyRun& run, const std::string& kind) {
    std::vector<std::string> out;
    for (const Json& l : run.events("sound"))
        if (l["action"] == "play" && l["kind"] == kind) out.push_back(l["clip"]);
    return out;
}
/// Active objects at `path` in the dump `label`.
int count(const ToyRun& run, const std::string& label, const std::string& path) {
    // Each effect on screen is an object of its own under the same path, so this tells how many
    // are showing. A label that was never dumped gives 0, the same as nothing shown.
    int n = 0;
    for (const Json& l : run.events("dump"))
        if (l["label"] == label)
            for (const Json& o : l["objects"])
                n += o["path"] == path && o["active"].get<bool>();
    return n;
}
/// The sprites of the flying pictures in the dump `label`.
std::vector<std::string> flyingPictures(const ToyRun& run, const std::string& label) {
    const std::string prefix = std::string(kFlight) + "/";
    std::vector<std::string> out;
    for (const Json& l : run.events("dump"))
        if (l["label"] == label)
            for (const Json& o : l["objects"]) {
                // The object between the prefix and the final "/Illust" can have any name, so only
                // the two ends of the path are compared. The suffix has 7 characters, and the size
                // test keeps `size() - 7` from wrapping below zero.
                const std::string path = o["path"];
                if (path.rfind(prefix, 0) == 0 && path.size() > 7 &&
                    path.substr(path.size() - 7) == "/Illust" && o["active"].get<bool>() &&
                    o.contains("sprite"))
                    out.push_back(o["sprite"]);
            }
    return out;
}
/// The animator state of the shown floor button `name` in the dump `label`.
std::string buttonState(const ToyRun& run, const std::string& label, const std::string& name) {
    // An empty result means the button is not shown or has no animator, which differs from "Off":
    // a check for "Off" also proves that the button is there.
    for (const Json& l : run.events("dump"))
        if (l["label"] == label)
            for (const Json& o : l["objects"])
                if (o["path"] == "Canvas/car/pBtn/" + name && o["active"].get<bool>() && o.contains("anim"))
                    return o["anim"]["state"];
    return "";
}

TEST(KeyboardPlay, ADigitKeyLightsItsFloorAndTheCarServesItAndTheTraceRecordsTheKey) {
    // 14 s leave room for the whole trip: the car leaves near 1.7 and reaches four by about 9.7,
    // so the chime is in the trace.
    const ToyRun run = runElevator({"at 1.0 key 4", "at 1.3 dump lit"}, 14);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(buttonState(run, "lit", "numN4"), "On");
    ASSERT_EQ(soundTimes(run, "se_chime_a_up").size(), 1u) << "arrived at four";
    EXPECT_EQ(soundTimes(run, "se_voice_floor_up_en").size(), 1u);
    EXPECT_EQ(count(run, "lit", kSparkle), 0) << "a floor key is no sparkle";

    // One press must leave exactly one key event, stamped with the time of the script to within a
    // frame.
    int keys = 0;
    for (const Json& l : run.events("input"))
        if (l["action"] == "key") {
            ++keys;
            EXPECT_EQ(l["key"], "4");
            EXPECT_NEAR(l["t"].get<double>(), 1.0, kFrame);
        }
    EXPECT_EQ(keys, 1);
}

TEST(KeyboardPlay, BAndRPressTheFirstBasementAndTheRoofWhenTheRangeHasThem) {
    const ToyRun run =
        runElevator({"at 1.0 key b", "at 1.1 key R", "at 1.3 dump lit"}, 1.5, "--set 108=0 --set 109=9");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(buttonState(run, "lit", "numB1"), "On");
    EXPECT_EQ(buttonState(run, "lit", "numR"), "On");
    // B2 is on the panel but stays dark, so B presses the first basement alone.
    EXPECT_EQ(buttonState(run, "lit", "numB2"), "Off");
    EXPECT_TRUE(flyingPictures(run, "lit").empty()) << "B and R are floors, not letters";
}

TEST(KeyboardPlay, FloorKeysOutsideTheRangeDoNothingAtAll) {
    // Floors 1 to 4 only: no basement, no roof, no six.
    const ToyRun run = runElevator({"at 1.0 key 6", "at 1.1 key b", "at 1.2 key r", "at 1.4 dump after"}, 5,
                                   "--set 108=2 --set 109=5");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(soundTimes(run, "se_ev_move").empty()) << "no trip";
    EXPECT_TRUE(soundTimes(run, "se_voice_door_close_en").empty());
    EXPECT_TRUE(soundTimes(run, "se_ui_touch").empty()) << "no sparkle sound";
    EXPECT_EQ(count(run, "after", kSparkle), 0);
    EXPECT_TRUE(flyingPictures(run, "after").empty());
}

TEST(KeyboardPlay, SpaceOpensTheDoorsButNotDuringATrip) {
    const ToyRun idle = runElevator({"at 1.0 key space"}, 2);
    ASSERT_EQ(idle.exitCode, 0);
    const auto opened = soundTimes(idle, "se_voice_door_open_en");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0], 1.05, 2 * kFrame);

    // The second run of this test gets a folder of its own through the suffix. The trip to three
    // lasts from about 1.7 to 7.7, so both presses of space fall inside it; had one opened the
    // doors, `open[0]` would come before the arrival.
    const ToyRun trip =
        e2e::runToy(e2e::runFolder(".trip"), {"at 1.0 key 3", "at 3.0 key space", "at 4.0 key space"},
                    "--start-scene SceneElevator --lang en --seconds 12");
    ASSERT_EQ(trip.exitCode, 0);
    const auto arrive = soundTimes(trip, "se_chime_a_up");
    ASSERT_EQ(arrive.size(), 1u);
    const auto open = soundTimes(trip, "se_voice_door_open_en");
    ASSERT_FALSE(open.empty());
    EXPECT_NEAR(open[0], arrive[0] - 0.05 + 1.05, 2 * kFrame) << "first opened on arrival";
}

// Held, the space bar is a finger on the open button: the doors stay open, the
// button shows held down, and they close 4 s after it is let go.
TEST(KeyboardPlay, SpaceHeldKeepsTheDoorsOpenAsTheOpenButtonHeld) {
    const ToyRun run = runElevator({"at 1.0 key space hold 12.0", "at 12.0 dump held"}, 19);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(soundTimes(run, "se_voice_door_open_en").size(), 1u);
    const auto closed = soundTimes(run, "se_voice_door_close_en");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_NEAR(closed[0], 13.0 + 4.0 + 0.05, 3 * kFrame);
    EXPECT_EQ(buttonState(run, "held", "open"), "On") << "shown held down";
}

TEST(KeyboardPlay, ShiftBPressesTheSecondBasement) {
    const ToyRun run = runElevator({"at 1.0 key Shift+B", "at 1.3 dump lit"}, 1.5, "--set 108=0 --set 109=9");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(buttonState(run, "lit", "numB2"), "On");
    EXPECT_EQ(buttonState(run, "lit", "numB1"), "Off");
    EXPECT_TRUE(flyingPictures(run, "lit").empty());
}

// In English no voice names the picture, as for a tap; the touch sound answers.
TEST(KeyboardPlay, ALetterInEnglishFliesItsPictureWithTheTouchSound) {
    const ToyRun run = runElevator({"at 1.0 key t", "at 1.3 dump flying"}, 2.5);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(flyingPictures(run, "flying"), std::vector<std::string>{"Illust_Alphabet_20"});
    const auto touches = soundTimes(run, "se_ui_touch");
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0], 1.0, kFrame);
    EXPECT_TRUE(clips(run, "voice").empty());
}

// The set chosen for touches is fruits; a letter shows its own picture anyway.
TEST(KeyboardPlay, ALetterFliesItsOwnPictureNamedInJapanese) {
    const ToyRun run =
        e2e::runToy(e2e::runFolder(), {"at 1.0 key t", "at 1.3 dump flying", "at 2.6 dump gone"},
                    "--start-scene SceneElevator --lang ja --seconds 3 --set 106=0");
    ASSERT_EQ(run.exitCode, 0);
    // T is the twentieth letter, hence the 20 in both the picture and the voice. Comparing the
    // whole list also rules out a second picture flying along.
    EXPECT_EQ(flyingPictures(run, "flying"), std::vector<std::string>{"Illust_Alphabet_20"});
    EXPECT_EQ(count(run, "gone", kFlight), 0);
    const auto voices = clips(run, "voice");
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0], "se_illust_alphabet_20");
}

TEST(KeyboardPlay, WithTheIllustrationsOffALetterSparklesLikeAnyOtherKey) {
    // Same key and language as the test before, only setting 106 differs. The sparkle takes the
    // place of both the picture and its voice.
    const ToyRun run = e2e::runToy(e2e::runFolder(), {"at 1.0 key t", "at 1.3 dump after"},
                                   "--start-scene SceneElevator --lang ja --seconds 1.5 --set 106=5");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(count(run, "after", kFlight), 0);
    EXPECT_EQ(count(run, "after", kSparkle), 1);
    EXPECT_TRUE(clips(run, "voice").empty());
}

TEST(KeyboardPlay, AnyOtherKeySparklesWithTheTouchSoundAndAHeldOneRepeatsNoFasterThanATap) {
    // Zero has no floor button, so it counts as any other key. It is held from 2.0 to 3.0; after
    // 2.9 the next repeat would be due at 3.2, past the release, which leaves four.
    const ToyRun run = runElevator(
        {"at 1.0 key return", "at 1.3 dump one", "at 2.0 key 0 hold 1.0", "at 3.2 dump held"}, 3.5);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(count(run, "one", kSparkle), 1);
    EXPECT_TRUE(flyingPictures(run, "one").empty());

    const auto touches = soundTimes(run, "se_ui_touch");
    ASSERT_EQ(touches.size(), 1u + 4u) << "return once; 0 held a second: at 2.0, 2.3, 2.6, 2.9";
    EXPECT_NEAR(touches[0], 1.0, kFrame);
    // Starts at 2 because the gap before `touches[1]` lies between two different keys. The 1e-3
    // absorbs rounding in the recorded times.
    for (std::size_t i = 2; i < touches.size(); ++i)
        EXPECT_GE(touches[i] - touches[i - 1], 0.3 - 1e-3);
    // The first sparkle is still active 2.2 s after its key, so the dump holds it together with
    // the four of the held key.
    EXPECT_EQ(count(run, "held", kSparkle), 1 + 4);
}

TEST(KeyboardPlay, EscapeStaysTheBackKeyAndPlaysNothing) {
    const ToyRun run = runElevator({"at 1.0 key escape", "at 1.3 dump after"}, 1.5);
    ASSERT_EQ(run.exitCode, 0);
    // The whole input list is compared: escape must be recorded as "back" and must not leave a
    // "key" event beside it.
    std::vector<std::string> actions;
    for (const Json& l : run.events("input"))
        actions.push_back(l["action"]);
    EXPECT_EQ(actions, std::vector<std::string>{"back"});
    EXPECT_EQ(count(run, "after", kSparkle), 0);
    EXPECT_TRUE(soundTimes(run, "se_ui_touch").empty());
}

TEST(KeyboardPlay, KeysWhileTheOptionsPanelIsOpenChangeNothing) {
    // The long press: a finger on the wall slid onto the option button; open by 2.5.
    const ToyRun run =
        runElevator({"at 0.5 down 0 " + std::string(kWall), "at 1.1 move 0 @btn_option", "at 2.3 up 0",
                     "at 3.0 dump open", "at 3.0 key 4", "at 3.1 key space", "at 3.2 key t",
                     "at 3.3 key return", "at 3.4 key Keypad 2", "at 3.6 dump after"},
                    4, "--lang ja");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(count(run, "open", kPanel), 1) << "the panel is open";
    EXPECT_EQ(count(run, "after", kPanel), 1) << "and stays open";
    EXPECT_EQ(buttonState(run, "after", "numN4"), "Off");
    EXPECT_EQ(count(run, "after", kFlight), 0);
    // Opening the panel makes sounds of its own, so only those from 3.0 on, when the first key is
    // pressed, count as failures. Any clip is refused, whatever its kind.
    for (const Json& l : run.events("sound"))
        if (l["action"] == "play" && l["t"].get<double>() >= 3.0) ADD_FAILURE() << "sound " << l["clip"];
}

} // namespace
