#pragma once
// Handing a text, or a text with a link and a picture, to whatever the platform
// shares with. Sharing is fire and forget: nothing answers.
// Backends: the desktop one (the picture is copied into the user's pictures folder,
// the text and link are logged), the recorder (headless runs: nothing leaves the
// program); the tests' fake is FakeShare.h.
#include <functional>
#include <memory>
#include <string>

namespace engine::services {

struct ShareItem {
    std::string text;
    std::string link;  // may be empty
    std::string image; // path of a picture file; empty for a text alone
};

class Share {
public:
    virtual ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    /// The backend in use; until one is installed, the recorder with nobody listening.
    static Share& get();
    static void install(std::unique_ptr<Share> backend);

    virtual const char* backendName() const = 0;
    virtual void share(const ShareItem& item) = 0;

protected:
    Share() = default;
};

/// Copies the picture into picturesFolder() under a new name, and logs the text and link.
std::unique_ptr<Share> makeDesktopShare();
/// Hands each item to `record` (may be empty); nothing is copied.
std::unique_ptr<Share> makeRecordingShare(std::function<void(const ShareItem&)> record);

/// The user's pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR in
/// user-dirs.dirs of the configuration folder, else ~/Pictures; "" without a home.
std::string picturesFolder();

} // namespace engine::services
