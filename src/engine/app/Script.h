#pragma once
// The harness's script: one timed command a line, `#` starts a comment.
//   at T down F POS | move F POS | up F | tap POS [hold S] | hold POS S
//   at T back | pause | resume | dump LABEL | screenshot FILE
//   at T dialog yes|no          answers the open dialog (its first or second button)
//   at T scene NAME             loads that scene at once, as a test's shortcut
//   at T key NAME [hold S]      presses a key and releases it 0.1 s (or S s) later;
//                               NAME is an SDL key name (Escape, 1, b, space, Keypad 4),
//                               in any case; a chord `Ctrl+Alt+Q` holds its keys
//                               together (Ctrl, Alt, Shift: the left ones)
// POS is `X Y` in design coordinates (960 x 640, origin top-left, y down),
// `Xpx Ypx` in screen pixels (origin top-left), or `@NAME` (an object's centre).
// Taps and holds become a down and an up of finger 0.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScriptPoint {
    enum class Space { Design, Screen, Object };
    Space space = Space::Design;
    Vec2 xy;
    std::string name; // Object: the object's name
};

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Back, Pause, Resume, Dump, Screenshot, Dialog, KeyDown, KeyUp, Scene };
    double at = 0; // seconds since launch
    Kind kind = Kind::Back;
    int finger = 0;
    ScriptPoint point; // Down, Move
    // Dump: the label; Screenshot: the file; Scene: its name; Dialog: "yes" or "no"; KeyDown, KeyUp: the
    // key's name as SDL_GetKeyName gives it ("B", "Space")
    std::string text;
    int line = 0;
};

/// The commands of one line (none for a blank or comment line), or a message.
struct ParsedLine {
    std::vector<ScriptCommand> commands;
    std::string error;
};
ParsedLine parseScriptLine(const std::string& line);

struct ParsedScript {
    std::vector<ScriptCommand> commands; // in time order; equal times keep line order
    /// "FILE:LINE: message" for the first line that cannot be read; empty otherwise.
    std::string error;
};
ParsedScript parseScript(const std::string& text, const std::string& fileName);
ParsedScript loadScript(const std::string& path);

} // namespace engine
