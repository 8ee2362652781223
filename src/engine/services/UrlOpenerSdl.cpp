// SDL_OpenURL runs xdg-open with the address as its one argument, without a shell.
// It reports success even when xdg-open is missing, so the check before it (in
// UrlOpener::open) is the only guard; a failure it does report is logged there.
#include <SDL.h>

#include "engine/services/UrlOpener.h"

namespace engine::services {
namespace {

class SdlUrlOpener final : public UrlOpener {
public:
    const char* backendName() const override { return "sdl"; }

protected:
    bool launch(const std::string& url, std::string& error) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        error = SDL_GetError();
        return false;
    }
};

} // namespace

std::unique_ptr<UrlOpener> makeSdlUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

std::unique_ptr<UrlOpener> makePlatformUrlOpener() { return makeSdlUrlOpener(); }

} // namespace engine::services
