#pragma once
// The child lock: a locked toy fills the display, keeps the keyboard and the pointer,
// and neither the back key nor the window's close quits it. An adult leaves by
// holding Ctrl, Alt and Q together; the gesture is shown nowhere on screen. Should
// another program take the window out of the lock (unfullscreen or minimise it, take
// the focus), the window goes back.
#include <SDL.h>

#include <optional>
#include <set>
#include <string>

namespace engine {

/// Ctrl+Alt+Q (either Ctrl, either Alt) held together for kHoldSeconds of real time.
class QuitGesture {
public:
    static constexpr double kHoldSeconds = 2.0;

    /// A key went down or up; name as SDL_GetKeyName gives it.
    void key(const std::string& name, bool down);
    /// Every key released (focus lost): the hold starts over.
    void releaseAll();
    /// True at the frame at `now` (seconds) once the keys have been held long enough.
    bool frame(double now);

private:
    std::set<std::string> held_;
    std::optional<double> since_;
};

/// Puts a locked window back as the lock holds it (shown, filling its display, raised
/// and focused) when something else took it out of that state. Checked at the next
/// frame after a window event (windowChanged) and every kCheckSeconds between.
class LockKeeper {
public:
    static constexpr double kCheckSeconds = 0.5;
    /// Tries in a row to fill the display before giving up on it (a display the window
    /// can never fill would otherwise flicker for ever).
    static constexpr int kFillTries = 4;

    /// A window event arrived (focus, size, minimised, restored, shown).
    void windowChanged() { due_ = true; }
    /// Once a frame at `now` (real time, seconds). While `mayTakeFocus` is false (a
    /// dialog of the toy is up and has it) the focus is left where it is.
    void frame(SDL_Window* window, double now, bool mayTakeFocus);

private:
    bool due_ = false;
    double last_ = -1; // the last check; -1: none yet
    int fillTries_ = 0;
    unsigned told_ = 0; // the ways out already logged, a bit each
};

/// SDL's settings of a locked toy; set before SDL_Init.
void lockHints();
/// Keeps the keyboard and the pointer in `window` and holds off the screen saver.
void lockWindow(SDL_Window* window);

} // namespace engine
