#pragma once
// Where things are: the shipped assets and the user's data folder.
#include <string>

namespace engine::paths {

/// The assets folder: $ELEVATOR_TOY_ASSETS, the source tree's for a program run from
/// its build tree, else <program's folder>/../share/elevator-toy. Empty when none exists.
const std::string& assets();
/// Whether the assets folder exists; the program cannot start without it.
bool assetsFound();
void setAssets(const std::string& dir);
/// The streaming-assets folder, where asset bundles ship: <assets>/bundles.
std::string streamingAssets();
/// The per-user data folder (SDL_GetPrefPath, or --data-dir); created on first use.
const std::string& userData();
void setUserData(const std::string& dir);

} // namespace engine::paths
