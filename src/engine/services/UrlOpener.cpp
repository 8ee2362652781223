/*
 * Checks an address and hands it to the installed backend. open() works in a fixed order: the
 * child lock, then refusal(), then the backend's launch(), which therefore gets an address only
 * after both have let it pass. The lock is a single flag kept apart from the slot, so installing
 * another backend does not change it. Until one is installed, get() supplies a backend that
 * reports success and opens nothing.
 */
#include "engine/services/UrlOpener.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {
namespace {

bool locked = false; // the child lock

constexpr const char* kScheme = "https://";
constexpr std::size_t kMaxHost = 253;

using Slot = ServiceSlot<UrlOpener>;

bool hostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}
// Visible ASCII: no space, no control character, nothing beyond 0x7e.
bool visible(char c) { return c > ' ' && c < 0x7f; }

class RecordingUrlOpener final : public UrlOpener {
public:
    explicit RecordingUrlOpener(std::function<void(const std::string&)> record)
        : record_(std::move(record)) {}
    const char* backendName() const override { return "recording"; }

protected:
    bool launch(const std::string& url, std::string&) override {
        if (record_) record_(url);
        return true;
    }

private:
    std::function<void(const std::string&)> record_;
};

} // namespace

UrlOpener::~UrlOpener() = default;

UrlOpener& UrlOpener::get() {
    return Slot::get([] { return makeRecordingUrlOpener(nullptr); });
}

void UrlOpener::install(std::unique_ptr<UrlOpener> backend) { Slot::install(std::move(backend)); }

bool UrlOpener::isPlainHost(const std::string& host) {
    if (host.empty() || host.size() > kMaxHost || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!hostChar(c)) return false;
    return true;
}

std::string UrlOpener::refusal(const std::string& url) {
    if (url.size() > kMaxLength) return "longer than " + std::to_string(kMaxLength) + " characters";
    const std::string scheme = kScheme;
    if (url.compare(0, scheme.size(), scheme) != 0) return "not an https address";
    // Bytes of a multi-byte character fail whether char is signed or not: they are either negative
    // or above 0x7e.
    for (char c : url)
        if (!visible(c)) return "it holds a space, a control or a non-ASCII character";
    const std::size_t hostEnd = url.find_first_of("/?#", scheme.size());
    const std::string host =
        url.substr(scheme.size(), hostEnd == std::string::npos ? hostEnd : hostEnd - scheme.size());
    if (!isPlainHost(host)) return "its host is not a plain host name";
    return "";
}

void UrlOpener::setChildLock(bool on) { locked = on; }
bool UrlOpener::childLock() { return locked; }

bool UrlOpener::open(const std::string& url) {
    if (locked) {
        log::info("url: the child lock keeps the browser closed; nothing opened");
        return false;
    }
    if (const std::string why = refusal(url); !why.empty()) {
        // The address itself may be junk: keep the line short and printable.
        std::string shown;
        for (char c : url.substr(0, 120))
            shown += visible(c) ? c : '?';
        log::warning("url: not opening '" + shown + "': " + why);
        return false;
    }
    std::string error;
    if (!launch(url, error)) {
        // The address can be logged whole here, since refusal() has already held it to kMaxLength
        // visible characters.
        log::warning("url: " + url + " could not be opened: " + error);
        return false;
    }
    return true;
}

std::unique_ptr<UrlOpener> makeRecordingUrlOpener(std::function<void(const std::string&)> record) {
    return std::make_unique<RecordingUrlOpener>(std::move(record));
}

} // namespace engine::services
