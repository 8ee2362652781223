#pragma once
// What the platform's event queue and the harness's script tell the application.
// Positions are logical screen pixels, origin bottom-left, y up.
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TouchAction { Down, Move, Up };

class AppEvents {
public:
    virtual ~AppEvents() = default;
    virtual void touch(TouchAction action, int finger, Vec2 screen) = 0;
    virtual void back() = 0;
    /// A key went down (SDL's auto-repeat left out) or up; name as SDL_GetKeyName
    /// gives it. Escape and AC Back are the back key.
    virtual void key(const std::string& name, bool down) = 0;
    /// The application went to the background (true) or came back (false).
    virtual void setPaused(bool paused) = 0;
    virtual void quit() = 0;
    /// The window lost its picture (exposed, resized): draw the next frame.
    virtual void redraw() = 0;
    virtual void dump(const std::string& label) = 0;
    virtual void screenshot(const std::string& file) = 0;
    /// The script answers the open dialog: its first button (yes) or its second (no).
    virtual void dialog(bool yes) = 0;
    /// The script loads a scene directly, whatever the game is doing.
    virtual void scene(const std::string& name) = 0;
};

} // namespace engine
