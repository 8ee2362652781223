/*
 * Drains SDL's event queue and translates it into calls on the sink: touches, keys, pause, redraw
 * and quit. The state kept between polls is the map from SDL's touch and finger ids to small
 * finger numbers, which holds an entry from a finger's press to its release.
 */
#include "engine/app/EventPump.h"

#include <set>
#include <string>

#include "engine/core/Screen.h"

namespace engine {

void EventPump::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: sink_.quit(); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: onFinger(e.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: onKey(e.key); break;
        case SDL_WINDOWEVENT: onWindow(e.window); break;
        case SDL_APP_WILLENTERBACKGROUND: sink_.setPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: sink_.setPaused(false); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: sink_.redraw(); break;
        default: break;
        }
    }
}

// Held keys repeat by our own rule (Input), not by SDL's auto-repeat.
void EventPump::onKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    // The name comes from the key's symbol, not its position; keys SDL has no name for are
    // dropped.
    const std::string name = SDL_GetKeyName(e.keysym.sym);
    if (!name.empty()) sink_.key(name, e.type == SDL_KEYDOWN);
}

// With a logical size, SDL reports fingers as 0..1 of the logical viewport (clamped
// at the letterbox bars), y down.
void EventPump::onFinger(const SDL_TouchFingerEvent& e) {
    const bool down = e.type == SDL_FINGERDOWN;
    const int number = fingerNumber(e.touchId, e.fingerId, down);
    if (number < 0) return;
    // Flips y to the bottom-left origin: on a 1136x640 screen, (0.5, 0.25) becomes (568, 480).
    const Vec2 pos{e.x * float(Screen::width()), (1 - e.y) * float(Screen::height())};
    const TouchAction action = down                     ? TouchAction::Down
                               : e.type == SDL_FINGERUP ? TouchAction::Up
                                                        : TouchAction::Move;
    sink_.touch(action, number, pos);
    // Erased only after the sink has heard the release, which frees the number for the next
    // finger.
    if (action == TouchAction::Up) fingers_.erase({e.touchId, e.fingerId});
}

// A new finger gets the lowest free number: with 0 and 2 held, the next is 1. Touches that SDL
// makes from the mouse get 0.
int EventPump::fingerNumber(SDL_TouchID touch, SDL_FingerID finger, bool down) {
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!down) return -1; // a finger that went down before we listened
    int number = 0;
    if (touch != SDL_MOUSE_TOUCHID) {
        std::set<int> taken;
        for (auto& [k, n] : fingers_)
            taken.insert(n);
        while (taken.count(number))
            ++number;
    }
    fingers_[key] = number;
    return number;
}

void EventPump::onWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST: sink_.setPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        sink_.setPaused(false);
        // Coming back also asks for a redraw, besides ending the pause.
        sink_.redraw();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: sink_.redraw(); break;
    default: break;
    }
}

} // namespace engine
