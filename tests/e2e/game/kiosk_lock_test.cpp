// The child lock, headless: the back key and SDL's quit leave the toy running, the
// adult's held Ctrl+Alt+Q ends it cleanly with the store saved; config.ini locks too.
#include <gtest/gtest.h>

#include <fstream>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

// Time stamp of the trace's last entry. An empty trace gives -1, so a run that recorded nothing
// fails the checks that it was still going past 5.7.
double lastTime(const ToyRun& run) { return run.trace.empty() ? -1 : run.trace.back()["t"].get<double>(); }

// A run that is still going shows this dump at its end.
const std::string kAlive = "at 5.8 dump alive";
// The 6 s limit leaves room for the dump at 5.8. Slot 103 is set to 2 so that the chord test has a
// known value to look for in the saved store.
const std::string kTitle = "--start-scene SceneTitle --seconds 6 --set 103=2 --camera test";

TEST(KioskLock, TheBackKeyOnTheTitleDoesNotQuitTheLockedToy) {
    const ToyRun run =
        e2e::runToy(e2e::runFolder(), {"at 1.0 back", "at 1.5 back", kAlive}, kTitle + " --kiosk");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GT(lastTime(run), 5.7); // still running at the dump
    EXPECT_TRUE(run.logTime("child lock: the back key does not quit"));
}

TEST(KioskLock, TheAdultsChordHeldTwoSecondsQuitsAndSavesAShorterHoldDoesNot) {
    struct Case {
        const char* name;
        const char* hold;
        bool quits;
    };
    // The two holds lie either side of the two-second mark. Each case has its own folder suffix,
    // so the store read back belongs to that case.
    for (const Case& c : {Case{"long", "2.1", true}, Case{"short", "1.8", false}}) {
        const ToyRun run =
            e2e::runToy(e2e::runFolder(std::string(".") + c.name),
                        {"at 1.0 back", std::string("at 1.2 key Ctrl+Alt+Q hold ") + c.hold, kAlive},
                        kTitle + " --kiosk");
        ASSERT_EQ(run.exitCode, 0) << c.name;
        const auto quit = run.logTime("the adult's gesture");
        EXPECT_EQ(bool(quit), c.quits) << c.name;
        if (c.quits) {
            // The chord goes down at 1.2 and has to stay down for 2 s: 1.2 + 2.0 = 3.2.
            EXPECT_NEAR(*quit, 3.2, 0.05) << c.name;
            // The keys would come up at 1.2 + 2.1 = 3.3, so the toy ends while they are still held
            // and does not wait for the release.
            EXPECT_LT(lastTime(run), 3.3) << c.name;
        } else {
            // Released at 1.2 + 1.8 = 3.0, before the mark at 3.2, so the run goes on to its dump.
            EXPECT_GT(lastTime(run), 5.7) << c.name;
        }
        const Json store = e2e::storeFile(run);
        ASSERT_TRUE(store.is_object()) << c.name;
        EXPECT_EQ(store["int"]["other_data103"], 2) << c.name;
    }
}

// As editors save it: plain, with a UTF-8 byte-order mark, as UTF-16 either way round,
// with the key in capitals.
TEST(KioskLock, TheParentsConfigFileLocksTheToyWithoutTheOptionHoweverItWasSaved) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain", "# child lock\nkiosk=1\n"},
        {"bom", "\xEF\xBB\xBFkiosk=1\r\n"},
        {"utf16le", std::string("\xFF\xFEk\0i\0o\0s\0k\0=\0001\0\r\0\n\0", 20)},
        {"utf16be", std::string("\xFE\xFF\0k\0i\0o\0s\0k\0=\0001\0\n", 18)},
        {"capitals", "KIOSK=1\n"},
    };
    for (const Case& c : cases) {
        const auto dir = e2e::runFolder(std::string(".") + c.name);
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "config.ini", std::ios::binary) << c.bytes;
        const ToyRun run = e2e::runToy(dir, {"at 1.0 back", kAlive}, kTitle);
        ASSERT_EQ(run.exitCode, 0) << c.name;
        EXPECT_GT(lastTime(run), 5.7) << c.name;
        EXPECT_TRUE(run.logTime("child lock on")) << c.name;
        EXPECT_TRUE(run.events("dialog").empty()) << c.name;
    }
}

// A file that asks for the lock in a way the toy cannot honour says so on screen, in the
// toy's language, and the toy runs unlocked behind the notice.
TEST(KioskLock, ALockTheFileAsksForButCannotHaveIsShownToTheAdult) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* lang;
        const char* says;
    };
    const Case cases[] = {
        {"yes.en", "kiosk=yes\n", "en", "The child lock is off: "},
        {"yes.ja", "kiosk=yes\n", "ja", "チャイルドロックはオフになっています"},
        {"utf16-without-mark", std::string("k\0i\0o\0s\0k\0=\0001\0\n\0", 16), "en", "not plain text"},
    };
    for (const Case& c : cases) {
        const auto dir = e2e::runFolder(std::string(".") + c.name);
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "config.ini", std::ios::binary) << c.bytes;
        const ToyRun run =
            e2e::runToy(dir, {"at 1.0 dialog yes", "at 2.0 back"}, kTitle + " --lang " + c.lang);
        ASSERT_EQ(run.exitCode, 0) << c.name;
        EXPECT_FALSE(run.logTime("child lock on")) << c.name;
        const auto dialogs = run.events("dialog");
        ASSERT_EQ(dialogs.size(), 1u) << c.name;
        EXPECT_NE(dialogs[0]["message"].get<std::string>().find(c.says), std::string::npos)
            << c.name << ": " << dialogs[0]["message"];
        EXPECT_LT(lastTime(run), 2.2) << c.name; // unlocked: back quits
    }
}

// lang= in the file picks the language for every start; --lang still goes first.
TEST(KioskLock, TheParentsConfigFileChoosesTheLanguageUnlessTheCommandLineDoes) {
    struct Case {
        const char* name;
        const char* options;
        const char* caption;
    };
    const Case cases[] = {{"file", "", "S1_Btn_Camera1_Jp"}, {"option", " --lang en", "S1_Btn_Camera1_En"}};
    for (const Case& c : cases) {
        const auto dir = e2e::runFolder(std::string(".") + c.name);
        std::ofstream(dir / "data" / "config.ini") << "lang=ja\n";
        const ToyRun run = e2e::runToy(dir, {"at 0.5 dump d"},
                                       std::string("--start-scene SceneTitle --seconds 0.6") + c.options);
        ASSERT_EQ(run.exitCode, 0) << c.name;
        EXPECT_EQ(run.activeObject("d", "Canvas/title/column/btn_camera/img_msg")["sprite"], c.caption)
            << c.name;
        EXPECT_FALSE(run.logTime("child lock on")) << c.name;
    }
}

TEST(KioskLock, OutsideTheLockTheChordIsAnOrdinaryKeyAndBackStillQuits) {
    const ToyRun run =
        e2e::runToy(e2e::runFolder(), {"at 1.0 key Ctrl+Alt+Q hold 2.1", "at 4.0 back"}, kTitle);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.logTime("the adult's gesture"));
    // The limit is 6 s, so a trace ending near 4.0 shows that the back key ended the run.
    EXPECT_NEAR(lastTime(run), 4.0, 0.1);
}

// A browser is a way out of the toy: locked, the home page is not even offered.
TEST(KioskLock, TheHomePageButtonAsksNothingAndOpensNothingInTheLock) {
    struct Case {
        const char* name;
        const char* options;
        bool asks;
    };
    for (const Case& c : {Case{"locked", " --kiosk", false}, Case{"open", "", true}}) {
        // Open, the button shows the parents' gate; locked, not even that.
        const ToyRun run = e2e::runToy(e2e::runFolder(std::string(".") + c.name),
                                       {"at 1.0 tap @btn_webpage", "at 1.2 dump gate", "at 1.5 dialog yes"},
                                       kTitle + c.options);
        ASSERT_EQ(run.exitCode, 0) << c.name;
        EXPECT_EQ(run.object("gate", "Canvas/obj_gate")["active"], c.asks) << c.name;
        EXPECT_TRUE(run.events("dialog").empty()) << c.name;
        EXPECT_TRUE(run.events("url").empty()) << c.name;
        EXPECT_EQ(bool(run.logTime("the child lock keeps the home page closed")), !c.asks) << c.name;
    }
}

} // namespace
