#pragma once
// Where things are: the shipped assets and the user's data folder.
#include <string>

namespace engine::paths {

/// The assets folder (next to the program when installed, the source tree otherwise).
const std::string& assets();
void setAssets(const std::string& dir);
/// The per-user data folder (SDL_GetPrefPath, or --data-dir); created on first use.
const std::string& userData();
void setUserData(const std::string& dir);

} // namespace engine::paths
