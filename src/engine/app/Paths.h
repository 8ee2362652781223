#pragma once
// Where things are: the shipped assets and the user's data folder. The folder names
// and the override's variable come from the program's identity.
#include <string>

#include "engine/app/AppIdentity.h"

namespace engine::paths {

/// The names the default folders are made from. Before it (a test on the engine alone)
/// the assets are the source tree's for a program run from its build tree, and the data
/// folder is ./data.
void setIdentity(const AppIdentity& identity);
/// The assets folder: the identity's override variable, the source tree's for a program
/// run from its build tree, else <program's folder>/../share/<shareFolder>. Empty when
/// none exists.
const std::string& assets();
/// Whether the assets folder exists; the program cannot start without it.
bool assetsFound();
void setAssets(const std::string& dir);
/// The streaming-assets folder, where asset bundles ship: <assets>/bundles.
std::string streamingAssets();
/// The per-user data folder (<data home>/<organisation>/<dataFolder>, or --data-dir);
/// created on first use. On Linux the data home follows the XDG base-directory rules
/// (xdgDataHome); elsewhere it is SDL_GetPrefPath's.
const std::string& userData();
void setUserData(const std::string& dir);

/// The XDG data home: `xdgDataHome` when it is an absolute path (an empty or relative
/// one is ignored, as the XDG base-directory rules say), else <home>/.local/share, home
/// being `home` when absolute, else `passwordHome` (the password database's) when
/// absolute; "" when none is.
std::string xdgDataHome(const char* xdgDataHome, const char* home, const std::string& passwordHome);

} // namespace engine::paths
