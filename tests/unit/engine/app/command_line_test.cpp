/*
 * Checks how a list of arguments becomes an options record or a one-line error, and how the help
 * and version texts are built from a program's identity. Parsing returns both parts together, so a
 * test that uses the options of a full line first makes sure the error is empty. Tables of refused
 * and accepted values fix the limits from both sides. No state is carried from one test to the
 * next: each call parses its own list.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace engine {
namespace {

TEST(CommandLine, ReadsEveryKindOfValue) {
    // One line carries the options together, so they must also not disturb each other. Values come
    // in both forms, as the next argument ("--seconds", "30") and after an equals sign
    // ("--fixed-dt=0.02").
    const ParsedCommandLine p = parseCommandLine({"--headless",
                                                  "--screen",
                                                  "2340x1080",
                                                  "--fixed-dt=0.02",
                                                  "--seconds",
                                                  "30",
                                                  "--frames",
                                                  "5",
                                                  "--seed",
                                                  "7",
                                                  "--script",
                                                  "a.script",
                                                  "--trace",
                                                  "t.jsonl",
                                                  "--screenshot",
                                                  "12.5:shot.png",
                                                  "--screenshot",
                                                  "0:first.png",
                                                  "--lang",
                                                  "ja",
                                                  "--camera",
                                                  "test",
                                                  "--camera-mode",
                                                  "on",
                                                  "--set",
                                                  "108=0",
                                                  "--set",
                                                  "109=9",
                                                  "--start-scene",
                                                  "SceneTitle",
                                                  "--window",
                                                  "800x600",
                                                  "--fullscreen",
                                                  "--debug-log",
                                                  "--render-every-frame",
                                                  "--marks",
                                                  "--data-dir",
                                                  "/tmp/x"});
    // Stops the test on a parse error, since the optional values below are dereferenced without a
    // check of their own.
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless && o.fullscreen && o.debugLog && o.renderEveryFrame && o.marks);
    EXPECT_EQ(o.screen.w, 2340);
    EXPECT_EQ(o.screen.h, 1080);
    EXPECT_EQ(o.window.w, 800);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_DOUBLE_EQ(*o.seconds, 30);
    EXPECT_EQ(*o.frames, 5);
    EXPECT_EQ(*o.seed, 7u);
    // An option given more than once adds to a list in the order given instead of replacing the
    // earlier value. The same holds for --set below.
    ASSERT_EQ(o.screenshots.size(), 2u);
    // The text before the colon is the time and the rest is the file: "12.5:shot.png" gives 12.5
    // and "shot.png".
    EXPECT_DOUBLE_EQ(o.screenshots[0].at, 12.5);
    EXPECT_EQ(o.screenshots[0].file, "shot.png");
    ASSERT_EQ(o.slots.size(), 2u);
    // Both sides of "109=9" stay text; the parser does not turn the slot or its value into a
    // number.
    EXPECT_EQ(o.slots[1].slot, "109");
    EXPECT_EQ(o.slots[1].value, "9");
    EXPECT_EQ(o.lang, "ja");
    EXPECT_EQ(o.camera, "test");
    EXPECT_EQ(o.cameraMode, "on");
    EXPECT_EQ(o.startScene, "SceneTitle");
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(CommandLine, DefaultsMatchTheHarness) {
    // An empty list is valid input. The fixed step stays unset instead of getting a default
    // number, so code that uses it must check for a value first.
    const Options o = parseCommandLine({}).options;
    EXPECT_EQ(o.window.w, 1136);
    EXPECT_EQ(o.window.h, 640);
    EXPECT_EQ(o.screen.w, 1136);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.fixedDt.has_value());
}

// Each bad line must be refused with a message naming the option at fault.
TEST(CommandLine, RefusesBadOptionsAndValuesNamingThem) {
    // Each row pairs the arguments with the text its error must contain. Besides malformed numbers
    // the rows cover a missing value, an empty one ("--script="), a value given to a flag
    // ("--headless=yes") and a word without dashes. For the shape limit, 4000x999 fails because
    // four times 999 is 3996, less than 4000.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},
        {{"headless"}, "headless"},
        {{"--screen", "1136"}, "--screen"},
        {{"--screen", "0x640"}, "--screen"},
        {{"--window", "axb"}, "--window"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "-1"}, "--fixed-dt"},
        {{"--fixed-dt", "1e-30"}, "--fixed-dt"}, // the clock would never reach the end of the run
        {{"--fixed-dt", "0.00009"}, "--fixed-dt"},
        {{"--screen", "1x16384"}, "--screen"}, // would ask for a picture of tens of gigabytes
        {{"--screen", "15x15"}, "--screen"},
        {{"--screen", "16385x8000"}, "--screen"},
        {{"--screen", "16384x16384"}, "--screen"}, // every side allowed, far too many pixels
        {{"--screen", "4000x999"}, "--screen"},    // thinner than one to four
        {{"--window", "640x100"}, "--window"},
        {{"--seconds", "ten"}, "--seconds"},
        {{"--seconds"}, "--seconds"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--seed", "-3"}, "--seed"},
        {{"--screenshot", "shot.png"}, "--screenshot"},
        {{"--screenshot", "1:"}, "--screenshot"},
        {{"--set", "108"}, "--set"},
        {{"--set", "=3"}, "--set"},
        {{"--lang", "fr"}, "--lang"},
        {{"--camera", "usb"}, "--camera"},
        {{"--camera-mode", "yes"}, "--camera-mode"},
        {{"--headless=yes"}, "--headless"},
        {{"--script="}, "--script"},
    };
    for (const auto& [args, culprit] : cases) {
        const ParsedCommandLine p = parseCommandLine(args);
        // Only the option's name is looked for, so the wording of a message may change freely as
        // long as it still names the culprit.
        EXPECT_NE(p.error.find(culprit), std::string::npos) << args[0] << " -> " << p.error;
        // The message has to stay on one line.
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

TEST(CommandLine, AcceptsScreensAndStepsAtTheirBounds) {
    // Partners of the refused sizes above: 16 is the shortest side, 4000x1000 is exactly four to
    // one, and both 16384x4096 and 8192x8192 come to 67108864 pixels. A quarter is allowed in
    // either direction, as 1000x4000 shows.
    for (const char* size : {"16x16", "16384x4096", "4000x1000", "1000x4000", "8192x8192"})
        EXPECT_EQ(parseCommandLine({"--screen", size}).error, "") << size;
    // The smallest step tried that must pass; 0.00009 is refused above.
    EXPECT_DOUBLE_EQ(*parseCommandLine({"--fixed-dt", "0.0001"}).options.fixedDt, 0.0001);
    // Capped by the run, with a warning.
    EXPECT_DOUBLE_EQ(*parseCommandLine({"--fixed-dt", "2"}).options.fixedDt, 2);
}

// Some other program on the same engine: its own name, nothing of the toy's.
AppIdentity someProgram() {
    // Fills in just the name and version, the two things the usage and version texts are checked
    // for.
    AppIdentity id;
    id.name = "some-program";
    id.version = "2.5";
    return id;
}

TEST(CommandLine, HelpListsEveryOption) {
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    const std::string text = usage(someProgram());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this heading.
    EXPECT_EQ(text.rfind("usage: some-program [options]\n\noptions:\n", 0), 0u) << text;
    // The two spaces before and the one after make each match a whole option. Without the last,
    // "--camera" would be found in "--camera-mode" and "--screen" in "--screenshot".
    for (const char* name : {"--help",      "--version",  "--window",      "--fullscreen",
                             "--debug-log", "--headless", "--screen",      "--fixed-dt",
                             "--seconds",   "--frames",   "--seed",        "--render-every-frame",
                             "--script",    "--trace",    "--screenshot",  "--data-dir",
                             "--lang",      "--camera",   "--camera-mode", "--start-scene",
                             "--set",       "--marks"})
        EXPECT_NE(text.find(std::string("  ") + name + " "), std::string::npos) << name;
}

TEST(CommandLine, VersionIsAFlagThatNamesTheProgramAndItsVersion) {
    EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
    EXPECT_FALSE(parseCommandLine({"--headless"}).options.version);
    // The whole message is compared here, so its wording is fixed for this case.
    EXPECT_EQ(parseCommandLine({"--version=1"}).error, "--version takes no value");
    EXPECT_EQ(versionLine(someProgram()), "some-program 2.5");
}

} // namespace
} // namespace engine
