#pragma once
// Opening a web address in the user's browser. Only plain https addresses leave
// the program: the scheme exactly "https://", a host of letters, digits, dots and
// hyphens, then nothing or a path, query or fragment of visible ASCII characters,
// 2048 characters at most in all. Anything else is logged and refused, so an
// address made from outside can never start a program or open a local file.
// Under the child lock nothing is opened at all: a browser is a way out of the toy.
// Backends: SDL_OpenURL (a window), a new tab (a browser), the recorder (headless
// runs open nothing).
#include <functional>
#include <memory>
#include <string>

namespace engine::services {

class UrlOpener {
public:
    static constexpr std::size_t kMaxLength = 2048;

    virtual ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// The backend in use; until one is installed, the recorder with nobody listening.
    static UrlOpener& get();
    static void install(std::unique_ptr<UrlOpener> backend);

    /// Under the child lock every address is refused (logged), whatever its form.
    static void setChildLock(bool on);
    static bool childLock();
    /// Why `url` may not be opened, or "" when it may.
    static std::string refusal(const std::string& url);
    /// Whether `host` is a plain host name (letters, digits, dots, hyphens; 253 at most).
    static bool isPlainHost(const std::string& host);

    virtual const char* backendName() const = 0;
    /// Opens `url` when it passes the check; false, with a log line, when it is
    /// refused or the platform reports a failure.
    bool open(const std::string& url);

protected:
    UrlOpener() = default;
    /// Hands a checked address to the platform; false with `error` set on failure.
    virtual bool launch(const std::string& url, std::string& error) = 0;
};

/// SDL_OpenURL: xdg-open with the address as its one argument, no shell.
std::unique_ptr<UrlOpener> makeSdlUrlOpener();
/// The opener of the platform the program was built for: SDL_OpenURL on the desktop,
/// a new browser tab in a page.
std::unique_ptr<UrlOpener> makePlatformUrlOpener();
/// Opens nothing: hands each checked address to `record` (may be empty).
std::unique_ptr<UrlOpener> makeRecordingUrlOpener(std::function<void(const std::string&)> record);

} // namespace engine::services
