#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/KioskLock.h"
#include "engine/app/ParentsConfig.h"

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

TEST(ParentsConfig, ReadsTheLockAndTheLanguageAndIgnoresWhatItDoesNotUnderstand) {
    const auto file = std::filesystem::temp_directory_path() / "kiosk_lock_test_config.ini";
    struct Case {
        const char* text;
        bool kiosk;
        const char* lang;
    };
    for (const Case& c :
         {Case{"kiosk=1\n", true, ""}, Case{"# the lock\n  kiosk = 1  # on\r\n", true, ""},
          Case{"kiosk=0\n", false, ""}, Case{"kiosk=yes\n", false, ""},
          Case{"colour=red\nkiosk=1\n", true, ""}, Case{"", false, ""}, Case{"lang=ja\n", false, "ja"},
          Case{"kiosk=1\nlang = en\n", true, "en"}, Case{"lang=fr\n", false, ""}}) {
        std::ofstream(file) << c.text;
        const ParentsConfig config = readParentsConfig(file.string());
        EXPECT_EQ(config.kiosk, c.kiosk) << c.text;
        EXPECT_EQ(config.lang, c.lang) << c.text;
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(readParentsConfig(file.string()).kiosk);
}

} // namespace
} // namespace engine
