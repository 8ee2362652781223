#pragma once
// Drains SDL's event queue into the application: fingers (the mouse arrives as
// finger events of SDL_MOUSE_TOUCHID, mouse buttons are ignored), keys by their SDL
// names (SDL's auto-repeat left out), window state and quitting.
#include <cstdint>
#include <map>
#include <utility>

#include <SDL.h>

#include "engine/app/AppEvents.h"

namespace engine {

class EventPump {
public:
    explicit EventPump(AppEvents& sink) : sink_(sink) {}

    void poll();

private:
    void onFinger(const SDL_TouchFingerEvent& e);
    void onKey(const SDL_KeyboardEvent& e);
    void onWindow(const SDL_WindowEvent& e);
    /// A small finger number for SDL's ids: the mouse is always 0, a touch screen's
    /// fingers take the smallest free numbers.
    int fingerNumber(SDL_TouchID touch, SDL_FingerID finger, bool down);

    AppEvents& sink_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

} // namespace engine
