#include "engine/app/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::paths {
namespace {
namespace fs = std::filesystem;

std::string& assetsDir() {
    static std::string dir;
    return dir;
}
std::string& userDir() {
    static std::string dir;
    return dir;
}
bool& userDirReady() {
    static bool ready = false;
    return ready;
}

std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

// An installed copy carries its assets beside the program; a build runs from the
// source tree's.
std::string defaultAssets() {
    if (char* base = SDL_GetBasePath()) {
        std::string besideProgram = std::string(base) + "assets";
        SDL_free(base);
        std::error_code ec;
        if (fs::is_directory(besideProgram, ec)) return besideProgram;
    }
    return ELEVATOR_ASSETS_DIR;
}

std::string defaultUserData() {
    if (char* pref = SDL_GetPrefPath("studio", "elevator-toy")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    std::string fallback = (fs::current_path() / "elevator-toy-data").string();
    log::error(std::string("paths: no per-user data folder (") + SDL_GetError() + "); using " + fallback);
    return fallback;
}
} // namespace

const std::string& assets() {
    if (assetsDir().empty()) assetsDir() = withoutTrailingSlash(defaultAssets());
    return assetsDir();
}

void setAssets(const std::string& dir) { assetsDir() = withoutTrailingSlash(dir); }

const std::string& userData() {
    if (userDir().empty()) userDir() = withoutTrailingSlash(defaultUserData());
    if (!userDirReady()) {
        std::error_code ec;
        fs::create_directories(userDir(), ec);
        if (ec) log::error("paths: cannot create the data folder " + userDir() + ": " + ec.message());
        userDirReady() = true;
    }
    return userDir();
}

void setUserData(const std::string& dir) {
    userDir() = withoutTrailingSlash(dir);
    userDirReady() = false;
}

} // namespace engine::paths
