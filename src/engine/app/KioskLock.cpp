#include "engine/app/KioskLock.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The three keys of the gesture, each under the names SDL gives its variants.
const std::set<std::string> kGroups[] = {{"Left Ctrl", "Right Ctrl"}, {"Left Alt", "Right Alt"}, {"Q"}};

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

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

bool kioskFromConfig(const std::string& file) {
    std::ifstream in(file);
    if (!in) return false;
    bool kiosk = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string key = trimmed(line.substr(0, eq)),
                          value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        if (key == "kiosk" && (value == "1" || value == "0")) {
            kiosk = value == "1";
            continue;
        }
        log::warning(file + ":" + std::to_string(number) + ": '" + line +
                     "' is not understood (kiosk=1 or kiosk=0); the line is ignored");
    }
    return kiosk;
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
