#pragma once
// Assets that arrive after the start. The browser build fetches what neither the splash
// nor the title shows (the options' and illustrations' pictures, most sounds) while those
// play, and puts it in place all at once (web/late-assets.js). Until then a scene other
// than the first ones waits at its change, and whatever reads those assets reads them
// again once they are in. On the desktop everything is there from the start.
#include <functional>
#include <string>
#include <vector>

namespace engine::lateAssets {

/// Whether some assets are still on their way.
bool pending();
/// Runs `fn` once the assets are in: now when nothing is pending, else in the first frame
/// after they arrive.
void whenReady(std::function<void()> fn);
/// Holds the background load of every scene but `firstScenes` while assets are pending.
void holdScenesBut(std::vector<std::string> firstScenes);

} // namespace engine::lateAssets
