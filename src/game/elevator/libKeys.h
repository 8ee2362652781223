#pragma once
// Keyboard play in the car, as families play on a laptop: the one table from a key
// to what it does, and the game's only reader of the keyboard. The elevator applies
// the actions by the rules a finger obeys (ManagerElevatorKeys.cpp).
#include <string>
#include <vector>

struct KeyAction {
    enum class Kind {
        Floor,   ///< presses floor button `value` (paramValue::FLOOR) when it is in range
        Open,    ///< presses the open button; held, holds it
        Letter,  ///< flies the picture of letter `value` (0 = A) of the alphabet set
        Sparkle, ///< a sparkle with the touch sound at a random place
    };
    Kind kind = Kind::Sparkle;
    int value = 0;
    bool operator==(const KeyAction&) const = default;
};

class libKeys {
public:
    /// What the key of this SDL key name ("4", "B", "Space", "Keypad 4") does, with
    /// a Shift key held or not.
    static KeyAction action(const std::string& name, bool shifted = false);
    /// The keys pressed in this frame (held keys repeat every 0.3 s), in order.
    static const std::vector<std::string>& presses();
    /// A Shift key is held down.
    static bool shiftHeld();
    /// A key that is the open button is held down, as a finger holds the button.
    static bool openHeld();
};
