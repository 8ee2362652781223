// The desktop has no share sheet: a shared picture is copied into the user's
// pictures folder, where the parent finds it, and the text is logged. The folder
// is read from the environment or the user-dirs file, never by running a command.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/services/Share.h"

namespace engine::services {
namespace fs = std::filesystem;
namespace {

std::string environment(const char* name) {
    // getenv gives null for an unset variable; callers see unset and empty alike.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path, as user-dirs.dirs writes it.
std::string fromUserDirs(const std::string& file, const std::string& home) {
    const file::Read read = file::read(file, file::Kind::config);
    // Having no such file is normal and stays silent; other read failures are logged.
    if (!read.ok() && read.status != file::Status::absent)
        log::warning("share: " + file + " is not read (" + read.why() + ")");
    std::istringstream in(read.bytes);
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        // The key must start the line, so commented or indented entries are skipped. The first
        // match decides, even when its value is unusable.
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // The size test comes first: a lone quote is both front and back, and size() - 2 would
        // wrap around below.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return "";
        value = value.substr(1, value.size() - 2);
        // Dropping five characters keeps the slash: with home /home/kid, $HOME/Bilder becomes
        // /home/kid/Bilder.
        if (value.compare(0, 6, "$HOME/") == 0) return home.empty() ? "" : home + value.substr(5);
        if (value == "$HOME") return home;
        // A relative path counts as no answer, which sends picturesFolder() on to its fallback.
        return !value.empty() && value.front() == '/' ? value : "";
    }
    return "";
}

// A name that no earlier share has taken: the file's stem, the time, a counter.
fs::path freshName(const fs::path& folder, const fs::path& source) {
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    // If the local time cannot be had, stamp stays empty and the counter alone keeps names apart.
    if (std::tm local{}; localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = source.stem().string() + "-" + stamp;
    fs::path candidate = folder / (base + source.extension().string());
    // Within one second, cat.png is saved as cat-TIME.png, then cat-TIME-2.png, then
    // cat-TIME-3.png.
    for (int n = 2; fs::exists(candidate); ++n)
        candidate = folder / (base + "-" + std::to_string(n) + source.extension().string());
    return candidate;
}

class DesktopShare final : public Share {
public:
    const char* backendName() const override { return "desktop"; }
    void share(const ShareItem& item) override {
        // Logged before the picture is touched, so the text and link are kept even if copying
        // fails.
        log::info("share: \"" + item.text + "\"" + (item.link.empty() ? "" : " " + item.link));
        if (!item.image.empty()) copyPicture(item.image);
    }

private:
    static void copyPicture(const std::string& image) {
        std::error_code ec;
        // With ec passed, a missing or unreadable path gives false instead of an exception; a
        // folder is refused too.
        if (!fs::is_regular_file(image, ec)) {
            log::warning("share: no picture at " + image + "; only the text is shared");
            return;
        }
        const std::string folder = picturesFolder();
        if (folder.empty()) {
            log::warning("share: no pictures folder (no home folder); the picture stays at " + image);
            return;
        }
        fs::create_directories(folder, ec);
        const fs::path target = freshName(folder, image);
        // Without an overwrite option copy_file refuses an existing target, so a file that took
        // the name since freshName() looked is not replaced. ec is set anew here, hence the
        // message is the copy's own.
        if (!fs::copy_file(image, target, ec)) {
            log::warning("share: cannot copy the picture to " + target.string() + ": " + ec.message());
            return;
        }
        log::info("share: picture saved as " + target.string());
    }
};

} // namespace

std::string picturesFolder() {
    // A relative value is ignored, as if the variable were unset.
    if (std::string env = environment("XDG_PICTURES_DIR"); !env.empty() && env.front() == '/') return env;
    const std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    // With HOME unset and no absolute XDG_CONFIG_HOME, config ends up empty and the user-dirs file
    // is not looked for.
    if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
    if (!config.empty())
        if (std::string dir = fromUserDirs(config + "/user-dirs.dirs", home); !dir.empty()) return dir;
    return home.empty() ? "" : home + "/Pictures";
}

std::unique_ptr<Share> makeDesktopShare() { return std::make_unique<DesktopShare>(); }

} // namespace engine::services
