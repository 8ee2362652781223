#include "engine/ui/Screenshot.h"

#include <SDL_image.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

SurfacePtr renderToSurface(const DrawList& list, int w, int h) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    if (!target) {
        log::error(std::string("screenshot: no surface of that size: ") + SDL_GetError());
        return nullptr;
    }
    // Gone before the surface it draws into is handed over.
    RendererPtr r(SDL_CreateSoftwareRenderer(target.get()));
    if (!r) {
        log::error(std::string("screenshot: no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
    SDL_RenderClear(r.get());
    render(r.get(), list);
    SDL_RenderPresent(r.get());
    r.reset();
    return target;
}

bool saveScreenshot(const DrawList& list, int w, int h, const std::string& path) {
    SurfacePtr shot = renderToSurface(list, w, h);
    if (!shot) return false;
    const bool ok = IMG_SavePNG(shot.get(), path.c_str()) == 0;
    if (!ok) log::error("screenshot: cannot write " + path + ": " + IMG_GetError());
    return ok;
}

namespace {
ScreenshotTaker& taker() {
    static ScreenshotTaker t;
    return t;
}
} // namespace

void setScreenshotTaker(ScreenshotTaker t) { taker() = std::move(t); }

bool requestScreenshot(const std::string& path) {
    if (!taker()) {
        log::warning("screenshot: nothing takes pictures here; " + path + " is not written");
        return false;
    }
    taker()(path);
    return true;
}

} // namespace engine::ui
