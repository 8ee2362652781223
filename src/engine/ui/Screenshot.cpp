#include "engine/ui/Screenshot.h"

#include <SDL_image.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

SDL_Surface* renderToSurface(const DrawList& list, int w, int h) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!target) {
        log::error(std::string("screenshot: no surface of that size: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) {
        log::error(std::string("screenshot: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    render(r, list);
    SDL_RenderPresent(r);
    Texture::forgetRenderer(r);
    SDL_DestroyRenderer(r);
    return target;
}

bool saveScreenshot(const DrawList& list, int w, int h, const std::string& path) {
    SDL_Surface* shot = renderToSurface(list, w, h);
    if (!shot) return false;
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log::error("screenshot: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(shot);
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
