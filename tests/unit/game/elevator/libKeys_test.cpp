/*
 * Checks the table that turns a key's name and the Shift state into an action, with one row for
 * each kind of answer and for the names that lie at its edges.
 */
#include <gtest/gtest.h>

#include "game/elevator/libKeys.h"
#include "game/toolkit/paramValue.h"

namespace {

using F = paramValue::FLOOR;
using Kind = KeyAction::Kind;

TEST(libKeysTest, EachKeyDoesWhatTheTableSays) {
    struct Case {
        const char* name;
        // The number is the floor for Floor and the place in the alphabet counted from 0 for
        // Letter, so T gives 19. The other kinds carry 0.
        KeyAction want;
        bool shifted = false;
    };
    // B and R are letters but stand for floors, so they must not come out as Letter. An unknown or
    // empty name still gets an answer, a sparkle.
    for (const Case& c : {
             Case{"1", {Kind::Floor, F::N1}},
             Case{"4", {Kind::Floor, F::N4}},
             Case{"7", {Kind::Floor, F::N7}},
             Case{"Keypad 7", {Kind::Floor, F::N7}},
             Case{"B", {Kind::Floor, F::B1}},
             Case{"B", {Kind::Floor, F::B2}, true},
             Case{"4", {Kind::Floor, F::N4}, true}, // Shift changes only B
             Case{"T", {Kind::Letter, 19}, true},
             Case{"R", {Kind::Floor, F::R}},
             Case{"Space", {Kind::Open, 0}},
             Case{"A", {Kind::Letter, 0}},
             Case{"T", {Kind::Letter, 19}},
             Case{"Z", {Kind::Letter, 25}},
             // no floors of their own, no letters: sparkles
             Case{"0", {Kind::Sparkle, 0}},
             Case{"8", {Kind::Sparkle, 0}},
             Case{"Keypad 8", {Kind::Sparkle, 0}},
             Case{"Return", {Kind::Sparkle, 0}},
             Case{"Left Shift", {Kind::Sparkle, 0}},
             Case{"b", {Kind::Sparkle, 0}}, // SDL names letters by their capitals only
             Case{"", {Kind::Sparkle, 0}},
         })
        EXPECT_EQ(libKeys::action(c.name, c.shifted), c.want) << (c.shifted ? "Shift+" : "") << c.name;
}

} // namespace
