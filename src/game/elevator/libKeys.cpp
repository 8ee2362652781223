// The key table. Digits on both the main row and the keypad are floors 1 to 7; B is
// the first basement and Shift+B the second, R the roof: the lettered buttons of
// the panels. Space is the open button, held as a finger holds it. Every other
// letter is its picture, every other key a sparkle.
#include "game/elevator/libKeys.h"

#include "engine/app/Input.h"
#include "game/toolkit/paramValue.h"

namespace {

using F = paramValue::FLOOR;
using Kind = KeyAction::Kind;

struct Entry {
    const char* name;
    KeyAction action;
    bool shifted = false; ///< only with a Shift key held; a key without such a row ignores Shift
};
const Entry kTable[] = {
    {"1", {Kind::Floor, F::N1}},        {"2", {Kind::Floor, F::N2}},
    {"3", {Kind::Floor, F::N3}},        {"4", {Kind::Floor, F::N4}},
    {"5", {Kind::Floor, F::N5}},        {"6", {Kind::Floor, F::N6}},
    {"7", {Kind::Floor, F::N7}},        {"Keypad 1", {Kind::Floor, F::N1}},
    {"Keypad 2", {Kind::Floor, F::N2}}, {"Keypad 3", {Kind::Floor, F::N3}},
    {"Keypad 4", {Kind::Floor, F::N4}}, {"Keypad 5", {Kind::Floor, F::N5}},
    {"Keypad 6", {Kind::Floor, F::N6}}, {"Keypad 7", {Kind::Floor, F::N7}},
    {"B", {Kind::Floor, F::B1}},        {"B", {Kind::Floor, F::B2}, true},
    {"R", {Kind::Floor, F::R}},         {"Space", {Kind::Open, 0}},
};

const Entry* find(const std::string& name, bool shifted) {
    for (const Entry& e : kTable)
        if (name == e.name && e.shifted == shifted) return &e;
    return nullptr;
}

} // namespace

KeyAction libKeys::action(const std::string& name, bool shifted) {
    const Entry* e = shifted ? find(name, true) : nullptr;
    if (!e) e = find(name, false);
    if (e) return e->action;
    // SDL names a letter key by its capital.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return {Kind::Letter, name[0] - 'A'};
    return {Kind::Sparkle, 0};
}

const std::vector<std::string>& libKeys::presses() { return engine::Input::keyPresses(); }

bool libKeys::shiftHeld() {
    return engine::Input::keyHeld("Left Shift") || engine::Input::keyHeld("Right Shift");
}

bool libKeys::openHeld() {
    for (const Entry& e : kTable)
        if (e.action.kind == Kind::Open && engine::Input::keyHeld(e.name)) return true;
    return false;
}
