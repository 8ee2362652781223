/*
 * Checks how script text becomes timed commands, from single lines through whole scripts to files
 * on disk. Lines that parse are compared field by field with the expected commands through one
 * helper, while refused input must give an error text and, where that is checked, no commands. For
 * whole scripts the tests also cover the order of the commands and the file and line an error
 * names.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Script.h"
#include "engine/core/FileRead.h"
#include "unit/engine/core/OddPaths.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;
using Space = ScriptPoint::Space;

// One command as a test expects it. The defaults stand for finger 0 and no text, so a lift needs
// just its kind and time.
struct Expected {
    Kind kind;
    double at;
    int finger = 0;
    Space space = Space::Design;
    Vec2 xy{};
    // Holds the object name for a touch aimed at an object, otherwise the text of a command that
    // is not a touch position.
    std::string text{};
};

void expectCommands(const std::string& line, const std::vector<Expected>& want) {
    const ParsedLine p = parseScriptLine(line);
    // Stops here on an error or a wrong count, so the loop below can't index past the parsed
    // commands. It leaves this helper alone; the calling test carries on with its next line.
    ASSERT_EQ(p.error, "") << line;
    ASSERT_EQ(p.commands.size(), want.size()) << line;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const ScriptCommand& c = p.commands[i];
        const Expected& w = want[i];
        EXPECT_EQ(c.kind, w.kind) << line;
        // Release times are sums such as 2.0 + 0.1, so the comparison allows the last few bits to
        // differ.
        EXPECT_DOUBLE_EQ(c.at, w.at) << line;
        EXPECT_EQ(c.finger, w.finger) << line;
        // Only a down or a move carries a point. Its space decides which half counts: the name for
        // an object, the coordinates otherwise.
        if (w.kind == Kind::Down || w.kind == Kind::Move) {
            EXPECT_EQ(c.point.space, w.space) << line;
            if (w.space == Space::Object)
                EXPECT_EQ(c.point.name, w.text) << line;
            else
                EXPECT_EQ(c.point.xy, w.xy) << line;
        } else {
            EXPECT_EQ(c.text, w.text) << line;
        }
    }
}

TEST(Script, ReadsEveryCommand) {
    // Blank and comment lines are valid and give no commands, which is not the same as an error.
    expectCommands("", {});
    expectCommands("   # only a comment", {});
    expectCommands("at 1.00 down 0 480 320        # finger 0 touches down",
                   {{Kind::Down, 1.0, 0, Space::Design, {480, 320}}});
    expectCommands("at 1.20 move 2 500.5 -3", {{Kind::Move, 1.2, 2, Space::Design, {500.5f, -3}}});
    expectCommands("at 1.50 up 0", {{Kind::Up, 1.5}});
    // A tap turns into two commands, a down and an up 0.1 seconds later. A hold time replaces the
    // 0.1: the tap at 3.00 held for 1.5 lifts at 4.5.
    expectCommands("at 2.00 tap @numN4", {{Kind::Down, 2.0, 0, Space::Object, {}, "numN4"}, {Kind::Up, 2.1}});
    expectCommands("at 3.00 tap 100px 80px hold 1.5",
                   {{Kind::Down, 3.0, 0, Space::Screen, {100, 80}}, {Kind::Up, 4.5}});
    expectCommands("at 4.00 hold @numN4 2.0",
                   {{Kind::Down, 4.0, 0, Space::Object, {}, "numN4"}, {Kind::Up, 6.0}});
    expectCommands("at 5 back", {{Kind::Back, 5}});
    expectCommands("at 6 pause", {{Kind::Pause, 6}});
    expectCommands("at 6.5 resume", {{Kind::Resume, 6.5}});
    expectCommands("at 7.00 dump doors", {{Kind::Dump, 7, 0, Space::Design, {}, "doors"}});
    expectCommands("at 8.00 screenshot shot.png", {{Kind::Screenshot, 8, 0, Space::Design, {}, "shot.png"}});
    expectCommands("at 9 dialog yes", {{Kind::Dialog, 9, 0, Space::Design, {}, "yes"}});
    expectCommands("at 9.5 dialog no", {{Kind::Dialog, 9.5, 0, Space::Design, {}, "no"}});
    expectCommands("at 10 scene SceneElevator", {{Kind::Scene, 10, 0, Space::Design, {}, "SceneElevator"}});
}

// Keys are written in any case and come out in SDL's own spelling, the one the
// platform's key events carry.
TEST(Script, ReadsKeysInSDLSpellingWithTheirRelease) {
    struct Case {
        const char* line;
        std::string name;
        double upAt;
    };
    // A key name may contain spaces, so it runs up to the word hold: "keypad 4 hold 0.5" is the
    // key "Keypad 4", released at 1 + 0.5. Without a hold the release comes 0.1 seconds after the
    // press.
    for (const Case& c : {Case{"at 1 key 4", "4", 1.1}, Case{"at 1 key b", "B", 1.1},
                          Case{"at 1 key SPACE hold 2", "Space", 3.0}, Case{"at 1 key escape", "Escape", 1.1},
                          Case{"at 1 key keypad 4 hold 0.5", "Keypad 4", 1.5}})
        expectCommands(c.line, {{Kind::KeyDown, 1, 0, Space::Design, {}, c.name},
                                {Kind::KeyUp, c.upAt, 0, Space::Design, {}, c.name}});
}

TEST(Script, HoldsTheKeysOfAChordTogetherAndReadsAPlusKeyAsOneKey) {
    // Every key of the chord gets its own press at 1 and its own release at 1 + 2.1 = 3.1, both in
    // written order. A bare ctrl or alt means the left one.
    expectCommands("at 1 key ctrl+Alt+q hold 2.1", {{Kind::KeyDown, 1, 0, Space::Design, {}, "Left Ctrl"},
                                                    {Kind::KeyDown, 1, 0, Space::Design, {}, "Left Alt"},
                                                    {Kind::KeyDown, 1, 0, Space::Design, {}, "Q"},
                                                    {Kind::KeyUp, 3.1, 0, Space::Design, {}, "Left Ctrl"},
                                                    {Kind::KeyUp, 3.1, 0, Space::Design, {}, "Left Alt"},
                                                    {Kind::KeyUp, 3.1, 0, Space::Design, {}, "Q"}});
    expectCommands("at 1 key keypad +", {{Kind::KeyDown, 1, 0, Space::Design, {}, "Keypad +"},
                                         {Kind::KeyUp, 1.1, 0, Space::Design, {}, "Keypad +"}});
    // An unknown or empty part refuses the whole chord, so a script never presses just some of its
    // keys.
    for (const char* line : {"at 1 key Ctrl+Nothing", "at 1 key Ctrl++Q", "at 1 key Ctrl+"})
        EXPECT_NE(parseScriptLine(line).error, "") << line;
}

TEST(Script, RefusesLinesItCannotRead) {
    // The huge numbers parse as doubles but don't fit their target: 1e10 is beyond a 32-bit int,
    // and 1e39 is beyond a float, whose largest value is about 3.4e38.
    for (const char* line : {
             "down 0 480 320",        // no time
             "at x down 0 1 2",       // time not a number
             "at -1 back",            // negative time
             "at 1",                  // no command
             "at 1 jump",             // unknown command
             "at 1 down 0 480",       // half a position
             "at 1 down 0 480px 320", // mixed spaces
             "at 1 down 0 abc def",   // not numbers
             "at 1 down x 1 2",       // finger not a number
             "at 1 down 1.5 1 2",     // fractional finger
             "at 1 down 99 1 2",      // no such finger
             "at 1 down 1e10 1 2",    // a finger far beyond an int
             "at 1 up 1e300",         // the same for a lift
             "at 1 down 0 1e39 2",    // beyond the range of a coordinate
             "at 1 tap 1px -1e300px", // the same in pixels
             "at 1 move 0 1 1e39",    // and for y
             "at 1 up",               // no finger
             "at 1 tap @",            // no object name
             "at 1 tap 1 2 hold",     // hold without time
             "at 1 tap 1 2 hold 0",   // hold of zero
             "at 1 hold @b",          // hold without time
             "at 1 dump",             // no label
             "at 1 screenshot",       // no file
             "at 1 scene",            // no scene
             "at 1 back now",         // trailing word
             "at 1 dialog",           // no answer
             "at 1 dialog maybe",     // neither yes nor no
             "at 1 dialog yes no",    // two answers
             "at 1 key",              // no key
             "at 1 key nosuchkey",    // not a key name
             "at 1 key b hold",       // hold without time
             "at 1 key b hold 0",     // hold of zero
             "at 1 key b c",          // two keys are no key name
         }) {
        const ParsedLine p = parseScriptLine(line);
        EXPECT_NE(p.error, "") << line;
        // A refused line yields no commands at all, not even the down of a tap whose hold is bad.
        EXPECT_TRUE(p.commands.empty()) << line;
    }
}

// Each number is in range, but the release they add up to would never come.
TEST(Script, RefusesAReleaseAfterTheLargestTime) {
    // 1e308 + 1e308 exceeds the largest double, about 1.8e308, and becomes infinity, a time no
    // clock reaches.
    for (const char* line :
         {"at 1e308 tap 1 2 hold 1e308", "at 1e308 hold @b 1e308", "at 1.7e308 key b hold 1.7e308"}) {
        const ParsedLine p = parseScriptLine(line);
        EXPECT_NE(p.error, "") << line;
        EXPECT_TRUE(p.commands.empty()) << line;
    }
    // The sum 1.1e308 still fits, so large times as such are accepted.
    EXPECT_EQ(parseScriptLine("at 1e308 tap 1 2 hold 1e307").error, "");
}

TEST(Script, NamesTheFileAndLineOfTheFirstBadLine) {
    const ParsedScript s = parseScript("# header\nat 1 back\nat 2 fly\nat 3 oops\n", "trip.script");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // error begins with this prefix. Lines count from 1 with the comment line included, and the
    // bad fourth line goes unmentioned.
    EXPECT_EQ(s.error.rfind("trip.script:3: ", 0), 0u) << s.error;
    // The good line before the bad one is dropped as well: a script is taken whole or not at all.
    EXPECT_TRUE(s.commands.empty());
}

TEST(Script, OrdersCommandsByTimeKeepingLineOrderForTies) {
    const ParsedScript s = parseScript("at 1 tap 10 10 hold 2\nat 2 dump a\nat 2 dump b\nat 0.5 back\n", "s");
    ASSERT_EQ(s.error, "");
    std::vector<std::pair<Kind, int>> order;
    for (auto& c : s.commands)
        order.emplace_back(c.kind, c.line);
    const std::vector<std::pair<Kind, int>> want = {
        {Kind::Back, 4}, {Kind::Down, 1}, {Kind::Dump, 2}, {Kind::Dump, 3}, {Kind::Up, 1}};
    EXPECT_EQ(order, want);
}

TEST(Script, SkipsAByteOrderMarkAtTheStartOnly) {
    const std::string mark = "\xEF\xBB\xBF";
    const ParsedScript s = parseScript(mark + "at 1 back\nat 2 pause\n", "bom.script");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, Kind::Back);
    // Further down the mark is ordinary text, so the second line no longer starts with "at" and is
    // refused.
    const ParsedScript inside = parseScript("at 1 back\n" + mark + "at 2 pause\n", "bom.script");
    EXPECT_EQ(inside.error.rfind("bom.script:2: ", 0), 0u) << inside.error;
}

TEST(Script, RefusesAnOverlongLineNamingIt) {
    // With the 10 characters before the label this line has 5010 and is refused, while the one of
    // 4010 below is accepted.
    const std::string longLine = "at 1 dump " + std::string(5000, 'a');
    const ParsedScript s = parseScript("at 0 back\n" + longLine + "\n", "long.script");
    EXPECT_EQ(s.error.rfind("long.script:2: ", 0), 0u) << s.error;
    EXPECT_EQ(parseScript("at 1 dump " + std::string(4000, 'a'), "ok.script").error, "");
}

// A pipe would block the start for good, /dev/zero never ends: each is refused at once
// with one line naming the file, and the run does not start.
TEST(Script, AFileThatIsNoPlainScriptIsRefusedAtOnceNamingIt) {
    // The process id keeps test runs going on side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("script_test_" + std::to_string(::getpid()));
    int n = 0;
    for (const auto& c : oddpaths::cases()) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory, so nothing an earlier case made can affect it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string path = (dir / ("s" + std::to_string(n++) + ".script")).string();
        // Each case builds its own kind of path here, given the size limit for scripts and the
        // content of a valid one-command script.
        c.make(path, file::limitOf(file::Kind::script), "at 1.0 back\n");
        const auto began = std::chrono::steady_clock::now();
        const ParsedScript s = loadScript(path);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_EQ(s.commands.size(), c.readsAsGood ? 1u : 0u);
        // When the case reads as good, the error must not begin with the path, and the search then
        // gives npos; otherwise the path has to open the error, at position 0.
        EXPECT_EQ(s.error.rfind(path + ": ", 0), c.readsAsGood ? std::string::npos : 0u) << s.error;
    }
    std::filesystem::remove_all(dir);
}

// The failure comes back in the error text; an exception out of loadScript would fail this test.
TEST(Script, AnUnreadableFileIsAnError) { EXPECT_NE(loadScript("/nonexistent/dir/x.script").error, ""); }

} // namespace
} // namespace engine
