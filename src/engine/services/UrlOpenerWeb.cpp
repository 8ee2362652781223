// A browser opens a checked address in a new tab that cannot reach back into the
// toy's page (noopener). The check before it (UrlOpener::open) lets only plain https
// addresses through and nothing under the child lock. A tab the browser blocks is not
// reported to the page (with noopener window.open always answers null).
#include <emscripten.h>

#include "engine/services/UrlOpener.h"

namespace engine::services {
namespace {

// clang-format off
EM_JS(int, openTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

class WebUrlOpener final : public UrlOpener {
public:
    const char* backendName() const override { return "web"; }

protected:
    bool launch(const std::string& url, std::string& error) override {
        if (openTab(url.c_str())) return true;
        error = "the browser refused to open a tab";
        return false;
    }
};

} // namespace

std::unique_ptr<UrlOpener> makePlatformUrlOpener() { return std::make_unique<WebUrlOpener>(); }

} // namespace engine::services
