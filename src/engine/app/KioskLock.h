#pragma once
// The child lock: a locked toy fills the display, keeps the keyboard and the pointer,
// and neither the back key nor the window's close quits it. An adult leaves by
// holding Ctrl, Alt and Q together; the gesture is shown nowhere on screen.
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

/// SDL's settings of a locked toy; set before SDL_Init.
void lockHints();
/// Keeps the keyboard and the pointer in `window` and holds off the screen saver.
void lockWindow(SDL_Window* window);

} // namespace engine
