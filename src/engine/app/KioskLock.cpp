#include "engine/app/KioskLock.h"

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

void lockHints() {
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    // SDL's own way out of a keyboard grab: Alt+Tab in a fullscreen window minimises
    // it, whatever the window manager would do. The lock keeps that chord too.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    // The window's close and a signal both arrive as SDL's quit; the lock refuses
    // the close, but a system shutting down must still end the toy cleanly.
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
