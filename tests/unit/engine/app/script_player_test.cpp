/*
 * Plays parsed scripts through a ScriptPlayer and compares the events the application receives, in
 * order, with a list of short text lines. The script text is parsed first, then its commands go to
 * the player together with a recorder, and each fire call sends what has come due by the time it
 * is given. A test that depends on a certain screen size or on named objects sets them up before
 * it plays.
 */
#include <gtest/gtest.h>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Collider.h"
#include "unit/engine/app/ProcessFixture.h"

namespace engine {
namespace {

// Records what the player sends, as the application would receive it.
struct Recorder : AppEvents {
    std::vector<std::string> log;
    // Rounds to whole pixels, so 1450.67 is logged as "1451" and the expected lists need no
    // fractions.
    static std::string at(Vec2 p) {
        return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
    }
    void touch(TouchAction a, int f, Vec2 s) override {
        // Indexed by the value of the action, so the order must match TouchAction: 0 down, 1 move,
        // 2 up.
        static const char* names[] = {"down", "move", "up"};
        log.push_back(std::string(names[int(a)]) + " " + std::to_string(f) + " " + at(s));
    }
    void back() override { log.push_back("back"); }
    void key(const std::string& name, bool down) override {
        log.push_back((down ? "key " : "keyup ") + name);
    }
    void setPaused(bool p) override { log.push_back(p ? "pause" : "resume"); }
    void quit() override { log.push_back("quit"); }
    void redraw() override {}
    void dump(const std::string& l) override { log.push_back("dump " + l); }
    void screenshot(const std::string& f) override { log.push_back("screenshot " + f); }
    void dialog(bool yes) override { log.push_back(yes ? "dialog yes" : "dialog no"); }
    void scene(const std::string& name) override { log.push_back("scene " + name); }
};

class ScriptPlayerTest : public ProcessFixture {
protected:
    // Steps the clock in quarter seconds, which doubles hold exactly, from 0 up to and including
    // until; an until of 0 gives a single frame. The log is not cleared first, so a second call in
    // one test would return the events of both.
    std::vector<std::string> play(const std::string& script, double until) {
        ParsedScript s = parseScript(script, "test");
        EXPECT_EQ(s.error, "");
        ScriptPlayer player(s.commands, rec);
        for (double t = 0; t <= until + 1e-9; t += 0.25)
            player.fire(t);
        return rec.log;
    }
    Recorder rec;
};

// Touches arrive in screen pixels with the origin at the bottom left.
TEST_F(ScriptPlayerTest, MapsDesignPointsAndPixelsOntoAWideScreen) {
    Screen::setSize(1386, 640);
    // The scale is 1, so the 960 units sit centred with (1386 - 960) / 2 = 213 pixels on each
    // side. Script y runs down from the top: 0 becomes 640, and 80px becomes 640 - 80 = 560. The
    // up names no position and repeats the last one.
    EXPECT_EQ(
        play("at 0 down 0 0 0\nat 0 move 0 480 320\nat 0 move 0 100px 80px\nat 0 up 0\n", 0),
        (std::vector<std::string>{"down 0 213,640", "move 0 693,320", "move 0 100,560", "up 0 100,560"}));
}

TEST_F(ScriptPlayerTest, MapsDesignPointsThroughTheCanvasScale) {
    Screen::setSize(2048, 1536); // Expand: 2048 / 960 pixels a unit, bars above and below
    // At 2.1333 pixels a unit the 640 units take 1365.33 pixels, leaving bars of 85.33: the top
    // edge lands at 1536 - 85.33 = 1450.67 and the bottom edge at 85.33.
    EXPECT_EQ(play("at 0 down 0 0 0\nat 0 down 1 960 640\n", 0),
              (std::vector<std::string>{"down 0 0,1451", "down 1 2048,85"}));
}

TEST_F(ScriptPlayerTest, FindsObjectsByNameThroughTheirCollider) {
    Screen::setSize(960, 640);
    auto& button = GameObject::create("numN4");
    button.transform().localPosition = {100, 50, 0};
    button.addComponent<ui::BoxCollider2D>().offset = {10, 0};
    button.getComponent<ui::BoxCollider2D>()->size = {40, 40};
    auto& plain = GameObject::create("plain");
    plain.transform().localPosition = {-100, 0, 0};
    plain.transform().size = {50, 20};
    plain.transform().pivot = {0, 0};
    // Object positions count from the screen centre, 480,320. The button adds its position and
    // collider offset: 480 + 100 + 10 and 320 + 50. The plain object has no collider, so the
    // middle of its rectangle is used: 480 - 100 + 25 and 320 + 10. A name that matches nothing
    // sends no event.
    EXPECT_EQ(play("at 0 tap @numN4\nat 0.5 tap @plain\nat 1 tap @missing\n", 1.5),
              (std::vector<std::string>{"down 0 590,370", "up 0 590,370", "down 0 405,330", "up 0 405,330"}));
}

TEST_F(ScriptPlayerTest, PressesAndReleasesKeysByName) {
    EXPECT_EQ(play("at 0 key space\nat 0.5 key b hold 0.5\n", 1.5),
              (std::vector<std::string>{"key Space", "keyup Space", "key B", "keyup B"}));
}

TEST_F(ScriptPlayerTest, FiresEachCommandAtTheFirstFrameThatReachesItsTime) {
    ParsedScript s = parseScript("at 1.0 back\nat 1.0 dump a\nat 1.2 pause\nat 1.3 dialog no\n", "test");
    ScriptPlayer player(s.commands, rec);
    player.fire(0.99);
    EXPECT_TRUE(rec.log.empty());
    player.fire(1.0 - 1e-9); // a frame clock a hair short of the written time
    EXPECT_EQ(rec.log, (std::vector<std::string>{"back", "dump a"}));
    // One late frame catches up on both the pause at 1.2 and the dialog at 1.3, in time order.
    player.fire(1.5);
    EXPECT_EQ(rec.log.back(), "dialog no");
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, MovesAndUpsOfFingersThatAreNotDownAreDropped) {
    EXPECT_EQ(play("at 0 move 1 10 10\nat 0 up 1\nat 0 down 1 480 320\nat 0.5 up 1\nat 0.5 up 1\n", 1),
              (std::vector<std::string>{"down 1 480,320", "up 1 480,320"}));
}

} // namespace
} // namespace engine
