#pragma once
// Sets the logical screen, its safe area and the launch values as start-up would.
#include "engine/core/Screen.h"
#include "game/toolkit/libGame.h"

inline void launchOnScreen(int w, int h, engine::Rect safe) {
    engine::Screen::setSize(w, h);
    engine::Screen::setSafeArea(safe);
    libGame::setGmdisp(w, h, w, h, 1.0f);
}

inline void launchOnScreen(int w, int h) {
    launchOnScreen(w, h, {0, 0, static_cast<float>(w), static_cast<float>(h)});
}
