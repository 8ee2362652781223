/*
 * Checks the key chord that asks to quit and the parents' config file that asks for the lock and
 * the language. The gesture takes key changes through key() and the time through frame(), which
 * answers whether the hold is long enough, so the tests pass times by hand. The config tests write
 * a file, read it with readParentsConfig and check both settings and lockRefused, the text that is
 * set when the lock was asked for in a way not understood or the file could not be read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/app/KioskLock.h"
#include "engine/app/ParentsConfig.h"
#include "engine/core/FileRead.h"
#include "unit/engine/core/OddPaths.h"
#include "unit/game/toolkit/LogCapture.h"

namespace engine {
namespace {

void pressChord(QuitGesture& g, bool down, const char* ctrl = "Left Ctrl", const char* alt = "Left Alt") {
    for (const char* k : {ctrl, alt, "Q"})
        g.key(k, down);
}

TEST(QuitGesture, QuitsOnlyOnceTheChordHasBeenHeldTwoSeconds) {
    struct Case {
        double heldFor;
        bool quits;
    };
    for (const Case& c : {Case{1.9, false}, Case{1.99, false}, Case{2.0, true}, Case{2.5, true}}) {
        QuitGesture g;
        pressChord(g, true);
        // The hold is counted from the first frame that sees the chord, here 10.0, so the second
        // frame falls heldFor seconds into it.
        EXPECT_FALSE(g.frame(10.0));
        EXPECT_EQ(g.frame(10.0 + c.heldFor), c.quits) << c.heldFor;
    }
}

TEST(QuitGesture, EitherCtrlAndEitherAltCount) {
    QuitGesture g;
    pressChord(g, true, "Right Ctrl", "Right Alt");
    g.frame(0);
    EXPECT_TRUE(g.frame(2.0));
}

TEST(QuitGesture, ALetGoKeyOrALostFocusStartsTheHoldOver) {
    QuitGesture g;
    pressChord(g, true);
    g.frame(0);
    g.key("Left Alt", false);
    // This frame sees the chord broken and drops the 1.5 s held so far; the count starts again at
    // the frame of 1.6.
    EXPECT_FALSE(g.frame(1.5));
    g.key("Left Alt", true);
    EXPECT_FALSE(g.frame(1.6));
    EXPECT_FALSE(g.frame(3.5)); // 1.9 s since the Alt came back
    EXPECT_TRUE(g.frame(3.6));

    QuitGesture focus;
    pressChord(focus, true);
    focus.frame(0);
    focus.releaseAll();
    EXPECT_FALSE(focus.frame(2.0));
}

TEST(QuitGesture, TwoOfTheThreeKeysOrOtherKeysDoNotQuit) {
    QuitGesture g;
    g.key("Left Ctrl", true);
    g.key("Q", true);
    g.key("Escape", true);
    g.frame(0);
    EXPECT_FALSE(g.frame(5.0));
}

// The bytes an editor saves for a text, as UTF-16 with its byte-order mark.
std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each character becomes two bytes, so 'k' (0x6B) is 00 6B big-endian and 6B 00 little-endian;
    // the brace form of the string keeps the zero byte.
    for (char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

TEST(ParentsConfig, ReadsTheLockAndTheLanguageInAnyEncodingAndCaseAndIgnoresWhatItDoesNotUnderstand) {
    const auto file = std::filesystem::temp_directory_path() / "kiosk_lock_test_config.ini";
    struct Case {
        std::string text;
        bool kiosk;
        const char* lang;
        bool refused; // the lock is asked for in a way not understood: the adult is told
    };
    // A kiosk=1 after a kiosk=yes gives the lock and takes back the refusal. A language that is
    // not known, such as fr, leaves lang empty and does not count as refused, for the refusal
    // speaks of the lock alone.
    const Case cases[] = {
        {"kiosk=1\n", true, "", false},
        {"# the lock\n  kiosk = 1  # on\r\n", true, "", false},
        {"kiosk=0\n", false, "", false},
        {"kiosk=yes\n", false, "", true},
        {"kiosk=yes\nkiosk=1\n", true, "", false},
        {"colour=red\nkiosk=1\n", true, "", false},
        {"", false, "", false},
        {"lang=ja\n", false, "ja", false},
        {"kiosk=1\nlang = en\n", true, "en", false},
        {"lang=fr\n", false, "", false},
        {"KIOSK=1\nLang=JA\n", true, "ja", false},
        {"\xEF\xBB\xBFkiosk=1\r\n", true, "", false},
        {utf16("kiosk=1\r\nlang=en\r\n", false), true, "en", false},
        {utf16("Kiosk=1\n", true), true, "", false},
        {utf16("kiosk=1\n", false).substr(2), false, "", true}, // UTF-16 without its mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before it is read.
        std::ofstream(file, std::ios::binary) << c.text;
        const ParentsConfig config = readParentsConfig(file.string());
        EXPECT_EQ(config.kiosk, c.kiosk);
        EXPECT_EQ(config.lang, c.lang);
        EXPECT_EQ(!config.lockRefused.empty(), c.refused) << config.lockRefused;
    }
    std::filesystem::remove(file);
    // With the file gone, the lock is off and nothing counts as refused.
    EXPECT_FALSE(readParentsConfig(file.string()).kiosk);
    EXPECT_TRUE(readParentsConfig(file.string()).lockRefused.empty());
}

TEST(ParentsConfig, AConfigThatIsNoPlainFileIsRefusedAtOnceWithOneLineAndTheAdultIsTold) {
    // The process id keeps two runs at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("kiosk_lock_test_" + std::to_string(::getpid()));
    int n = 0;
    for (const auto& c : oddpaths::cases()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string file = (dir / ("config" + std::to_string(n++) + ".ini")).string();
        c.make(file, file::limitOf(file::Kind::config), "kiosk=1\n");
        LogCapture log;
        const auto began = std::chrono::steady_clock::now();
        const ParentsConfig config = readParentsConfig(file);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_EQ(config.kiosk, c.readsAsGood);
        // A file that cannot be read leaves the lock off but fills lockRefused, unlike a missing
        // file, which is silent.
        EXPECT_EQ(config.lockRefused.empty(), c.readsAsGood);
        EXPECT_EQ(log.lines.size(), c.readsAsGood ? 0u : 1u);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
