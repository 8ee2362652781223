#include "engine/app/KioskLock.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The three keys of the gesture, each under the names SDL gives its variants.
const std::set<std::string> kGroups[] = {{"Left Ctrl", "Right Ctrl"}, {"Left Alt", "Right Alt"}, {"Q"}};

} // namespace

void QuitGesture::key(const std::string& name, bool down) {
    if (down)
        held_.insert(name);
    else
        held_.erase(name);
}

void QuitGesture::releaseAll() { held_.clear(); }

bool QuitGesture::frame(double now) {
    for (const auto& group : kGroups) {
        bool any = false;
        for (const auto& name : group)
            any = any || held_.count(name);
        if (!any) {
            since_.reset();
            return false;
        }
    }
    if (!since_) since_ = now;
    return now - *since_ >= kHoldSeconds - Time::kInstantSlack;
}

void LockKeeper::frame(SDL_Window* window, double now, bool mayTakeFocus) {
    if (!window) return;
    if (last_ < 0) last_ = now; // the window manager's first showing is its own
    if (!due_ && now - last_ < kCheckSeconds) return;
    due_ = false;
    last_ = now;
    const Uint32 flags = SDL_GetWindowFlags(window);
    const bool shown = !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window);
    const bool fills =
        index < 0 || SDL_GetDisplayBounds(index, &display) != 0 || (w == display.w && h == display.h);
    const bool focused = (flags & SDL_WINDOW_INPUT_FOCUS) || !mayTakeFocus;
    if (fills) fillTries_ = 0;
    const bool refill = !fills && fillTries_ < kFillTries;
    if (shown && !refill && focused) return;
    // Once for each way it was taken: a desktop that keeps taking the focus must not
    // fill the log.
    const int way = !shown ? 0 : refill ? 1 : 2;
    static const char* const kWays[] = {"minimised", "unfullscreened", "unfocused"};
    if (!(told_ & (1 << way)))
        log::info(std::string("child lock: the window was ") + kWays[way] + " from outside; taking it back");
    told_ |= 1 << way;
    if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window);
    if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    if (refill) {
        ++fillTries_;
        // SDL asks the window manager only for a change of its own flag, which says
        // fullscreen still: out and in again.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (mayTakeFocus) SDL_RaiseWindow(window);
}

void lockHints() {
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    // SDL's own way out of a keyboard grab: Alt+Tab in a fullscreen window minimises
    // it, whatever the window manager would do. The lock keeps that chord too.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    // The lock refuses SDL's quit (the window's close); a system shutting down must
    // still end the toy cleanly, so signals stay with QuitSignal and never become it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void lockWindow(SDL_Window* window) {
    // Shortcuts of the desktop come to us, the pointer stays inside. SDL holds the
    // grabs while the window has the focus and takes them again when it comes back.
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    SDL_SetWindowMouseGrab(window, SDL_TRUE);
    SDL_DisableScreenSaver();
}

} // namespace engine
