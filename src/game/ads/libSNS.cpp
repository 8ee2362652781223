/*
 * Opens links and shares texts or pictures, with libGate::take asked for a permit first. Capture
 * and shareImg are the exceptions: they ask for none, so whoever calls them directly must have
 * taken it. Both picture shares run as routines on the manager: one waits for a screenshot file,
 * the other copies a shipped picture into the user data folder, and each ends at the share
 * service.
 */
#include "game/ads/libSNS.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/app/Paths.h"
#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Share.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Screenshot.h"
#include "game/ads/libGate.h"
#include "game/frame/gmInfo.h"

namespace fs = std::filesystem;
using engine::services::Share;
using engine::services::UrlOpener;

namespace {

// A relative path that stays inside its folder: no root, no "..", nothing empty.
bool staysInside(const std::string& relative) {
    const fs::path p(relative);
    if (relative.empty() || p.has_root_path()) return false;
    // Iterating a path gives an empty last part after a trailing slash, so "pics/" is refused as
    // well as "../a.png", while "pics/a.png" passes.
    for (const fs::path& part : p)
        if (part == ".." || part.empty()) return false;
    return true;
}

// Adds two bans to staysInside: any slash, and the name ".", which would pass there although it
// means the folder itself.
bool plainFileName(const std::string& name) {
    return staysInside(name) && name.find('/') == std::string::npos && name != ".";
}

} // namespace

// ---------------------------------------------------------------- links

std::string libSNS::hostFromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // Unset and empty count the same: the fallback is used without a warning.
    if (!value || !*value) return fallback;
    // The value is pasted into a web address, so anything beyond a plain host could change where
    // the link leads.
    if (UrlOpener::isPlainHost(value)) return value;
    engine::log::warning(std::string(variable) + " is not a plain host name; " + fallback + " is used");
    return fallback;
}

const std::string& libSNS::webHost() {
    // A function-local static, so the environment is read at the first call and later changes to
    // it have no effect; the returned reference stays valid.
    static const std::string host = hostFromEnvironment("ELEVATOR_WEB_HOST", DEFAULT_HOST);
    return host;
}

const std::string& libSNS::infoHost() {
    static const std::string host = hostFromEnvironment("ELEVATOR_INFO_HOST", DEFAULT_HOST);
    return host;
}

void libSNS::openLink(const std::string& url) {
    if (libGate::take(url)) UrlOpener::get().open(url);
}

std::string libSNS::appLink(int app_no) {
    return "https://" + infoHost() + "/app/?info=app&ano=" + std::to_string(app_no) + "&type=an";
}

std::string libSNS::homePageUrl() { return "https://" + webHost() + HOME_PAGE_PATH; }

void libSNS::openWenzo() {
    // The permit is spent although nothing opens, so it cannot serve for a different way out
    // afterwards.
    if (!libGate::take("the store's search")) return;
    engine::log::info("libSNS: a desktop has no app store to search; nothing is opened");
}

// ---------------------------------------------------------------- sharing

void libSNS::shareMsg(const std::string& msg) {
    if (libGate::take("a share")) Share::get().share({msg, "", ""});
}

std::string libSNS::dataPath(const std::string& name) { return engine::paths::userData() + "/" + name; }

void libSNS::shareScshot(engine::Component& manager, const std::string& msg) {
    // Asked before the capture starts, so a refusal leaves no screenshot behind. The permit is
    // already spent when the share follows some frames later.
    if (!libGate::take("a share")) return;
    Capture(manager, CAPTURE_FILE, [msg] {
        Share::get().share({msg, appLink(gmInfo::APP_NO), dataPath(CAPTURE_FILE)});
    });
}

void libSNS::shareImage(engine::Component& manager, const std::string& msg, const std::string& img_path) {
    if (libGate::take("a share")) shareImg(manager, msg, "", img_path);
}

engine::RoutineHandle libSNS::Capture(engine::Component& manager, const std::string& imageName,
                                      std::function<void()> callback) {
    // A refused name still runs the callback, here before Capture returns, and gives an empty
    // handle. On the normal path the callback runs from the routine.
    if (!plainFileName(imageName)) {
        engine::log::warning("libSNS: '" + imageName + "' is not a plain file name; no screenshot is taken");
        if (callback) callback();
        return {};
    }
    const std::string path = dataPath(imageName);
    std::error_code ec;
    // Removing a file that does not exist is no error, so a first capture logs nothing here.
    fs::remove(path, ec); // a stale picture would end the wait at once
    if (ec) engine::log::warning("libSNS: cannot delete the old " + path + ": " + ec.message());
    engine::ui::requestScreenshot(path);
    // The routine body is called afresh for each frame, so the time waited lives behind a pointer;
    // a local variable would start at 0 each time and the limit would never be reached.
    auto latency = std::make_shared<float>(0.0f);
    return engine::startRoutine(manager, [path, latency, callback = std::move(callback)]() {
        std::error_code missing;
        // With frames of 0.5 s and no file, four steps raise the wait to 2.0; the fifth finds the
        // limit reached, logs the warning and runs the callback. While deltaTime is 0 the wait
        // does not advance.
        if (*latency < CAPTURE_LIMIT && !fs::exists(path, missing)) {
            *latency += engine::Time::deltaTime();
            return engine::Wait::nextFrame();
        }
        if (*latency >= CAPTURE_LIMIT) engine::log::warning(CAPTURE_WARNING);
        if (callback) callback();
        return engine::Wait::done();
    });
}

engine::RoutineHandle libSNS::shareImg(engine::Component& manager, const std::string& text,
                                       const std::string& url, const std::string& imgpath) {
    return engine::startRoutine(manager, [text, url, imgpath]() {
        // Without its picture the share still carries the words.
        auto textOnly = [&](const std::string& why) {
            engine::log::warning("libSNS: " + why + "; only the text is shared");
            Share::get().share({text, url, ""});
            return engine::Wait::done();
        };
        // Checked before any file access, because the same relative path is used both to read
        // under the assets folder and to write under the cache folder.
        if (!staysInside(imgpath)) return textOnly("'" + imgpath + "' leaves the assets folder");
        const std::string source = engine::paths::assets() + "/" + imgpath;
        const engine::file::Read picture = engine::file::read(source, engine::file::Kind::image);
        if (!picture.ok()) return textOnly("no picture at " + source + " (" + picture.why() + ")");
        // The subfolders are kept: "pics/a.png" lands in cache/pics/a.png, which is why the parent
        // folders are created first. Their error code is not tested, since the write that follows
        // reports its own failure.
        const fs::path cached = fs::path(engine::paths::userData()) / "cache" / imgpath;
        std::error_code ec;
        fs::create_directories(cached.parent_path(), ec);
        std::string why;
        if (!engine::file::replace(cached.string(), picture.bytes, why)) return textOnly(why);
        Share::get().share({text, url, cached.string()});
        return engine::Wait::done();
    });
}
