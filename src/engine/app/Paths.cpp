#include "engine/app/Paths.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::paths {
namespace {
namespace fs = std::filesystem;

AppIdentity& identity() {
    static AppIdentity id;
    return id;
}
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

bool isDirectory(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir, ec);
}

// The folder the running program sits in, links resolved.
fs::path programDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    if (char* base = SDL_GetBasePath()) {
        fs::path dir = base;
        SDL_free(base);
        return dir.lexically_normal().parent_path();
    }
    return {};
}

// A developer's program runs inside the build tree and reads the source tree's
// assets, so an edit shows without installing; an installed copy never looks there,
// even where the source tree still exists.
bool runsFromBuildTree(const fs::path& program) {
    const std::string build = ELEVATOR_BUILD_DIR;
    if (build.empty() || program.empty()) return false;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(build, ec);
    if (ec) return false;
    const fs::path here = fs::weakly_canonical(program, ec);
    if (ec) return false;
    const auto rel = here.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Where the assets are, in order: the identity's override variable, the source tree
// for a program run from its build tree, then the installed layout beside the
// program (<prefix>/bin/../share/<shareFolder>). Empty when none exists.
std::string defaultAssets() {
    const AppIdentity& id = identity();
    const char* over = id.assetsEnvVar.empty() ? nullptr : std::getenv(id.assetsEnvVar.c_str());
    if (over && *over) {
        if (isDirectory(over)) return over;
        log::error("paths: " + id.assetsEnvVar + " names no folder: " + over);
        return "";
    }
    const fs::path program = programDir();
    if (runsFromBuildTree(program) && isDirectory(ELEVATOR_ASSETS_DIR)) return ELEVATOR_ASSETS_DIR;
    if (!program.empty() && !id.shareFolder.empty()) {
        const std::string installed = (program.parent_path() / "share" / id.shareFolder).string();
        if (isDirectory(installed)) return installed;
    }
    return "";
}

bool absolute(const char* path) { return path && path[0] == '/'; }

#ifdef __linux__
// The home folder the password database names for this user: $HOME may be empty or
// unset (a service, a stripped environment), and the store would land in / or here.
std::string passwordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? std::size_t(size) : 16384, '\0');
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->pw_dir ? found->pw_dir : "";
}
#endif

// The data home's folder for the program, as SDL_GetPrefPath lays it out.
std::string platformUserData(const AppIdentity& id) {
#ifdef __linux__
    const std::string base = xdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), passwordHome());
    if (base.empty()) {
        SDL_SetError("no absolute XDG_DATA_HOME or HOME, and no home folder in the password database");
        return "";
    }
    return base + "/" + (id.organisation.empty() ? "" : id.organisation + "/") + id.dataFolder;
#else
    char* pref = SDL_GetPrefPath(id.organisation.c_str(), id.dataFolder.c_str());
    if (!pref) return "";
    std::string dir = pref;
    SDL_free(pref);
    return dir;
#endif
}

std::string defaultUserData() {
    const AppIdentity& id = identity();
    // A program that named no folder (a test on the engine alone) keeps its data where it
    // runs: SDL would hand out the platform's shared data folder itself.
    if (id.dataFolder.empty()) {
        std::string here = (fs::current_path() / "data").string();
        log::debug("paths: the program named no data folder; using " + here);
        return here;
    }
    if (std::string dir = platformUserData(id); !dir.empty()) return dir;
    std::string fallback = (fs::current_path() / (id.dataFolder + "-data")).string();
    log::error(std::string("paths: no per-user data folder (") + SDL_GetError() + "); using " + fallback);
    return fallback;
}
} // namespace

void setIdentity(const AppIdentity& id) { identity() = id; }

const std::string& assets() {
    if (assetsDir().empty()) {
        assetsDir() = withoutTrailingSlash(defaultAssets());
        if (!assetsDir().empty()) log::debug("paths: assets from " + assetsDir());
    }
    return assetsDir();
}

bool assetsFound() { return isDirectory(assets()); }

void setAssets(const std::string& dir) { assetsDir() = withoutTrailingSlash(dir); }

std::string streamingAssets() { return assets() + "/bundles"; }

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

std::string xdgDataHome(const char* xdgDataHome, const char* home, const std::string& passwordHome) {
    if (absolute(xdgDataHome)) return withoutTrailingSlash(xdgDataHome);
    const std::string base = absolute(home) ? home : absolute(passwordHome.c_str()) ? passwordHome : "";
    if (base.empty()) return "";
    const std::string folder = withoutTrailingSlash(base);
    return (folder == "/" ? "" : folder) + "/.local/share";
}

} // namespace engine::paths
