/*
 * Draws a DrawList off screen, reads the pixels back and can write them out as a PNG. A renderer
 * passed in is tried first; if that attempt fails, a temporary software renderer draws straight
 * into a surface instead. Requests for a coming frame go another way: they only hand a path to the
 * one callback kept for the whole process.
 */
#include "engine/ui/Screenshot.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/PngDecode.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

namespace {
// The list drawn by `r` into a target texture of its own, read back: the pages the
// renderer holds are used as they are.
SurfacePtr renderWith(SDL_Renderer* r, const DrawList& list, int w, int h) {
    GpuTexturePtr canvas(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h));
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    if (!canvas || !shot) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(r);
    bool ok = SDL_SetRenderTarget(r, canvas.get()) == 0;
    if (ok) {
        Uint8 c[4];
        SDL_GetRenderDrawColor(r, &c[0], &c[1], &c[2], &c[3]);
        // The clear needs black; the renderer's own draw colour is put back before the list is
        // drawn.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, c[0], c[1], c[2], c[3]);
        render(r, list);
        // Reads the current target, so it has to come before the old one is restored.
        ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0;
    }
    // Runs after a failure too: `canvas` is freed on return and must not stay the target.
    SDL_SetRenderTarget(r, was);
    return ok ? std::move(shot) : nullptr;
}
} // namespace

SurfacePtr renderToSurface(const DrawList& list, int w, int h, SDL_Renderer* with) {
    if (with)
        if (SurfacePtr shot = renderWith(with, list, w, h)) return shot;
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
    // SDL may queue draw calls; presenting carries them out while the renderer still exists.
    SDL_RenderPresent(r.get());
    r.reset();
    return target;
}

bool saveScreenshot(const DrawList& list, int w, int h, const std::string& path, SDL_Renderer* with) {
    SurfacePtr shot = renderToSurface(list, w, h, with);
    if (!shot) return false;
    std::string why;
    const bool ok = writePng(shot.get(), path, why);
    if (!ok) log::error("screenshot: cannot write " + path + ": " + why);
    return ok;
}

namespace {
ScreenshotTaker& taker() {
    static ScreenshotTaker t;
    return t;
}
} // namespace

void setScreenshotTaker(ScreenshotTaker t) { taker() = std::move(t); }

// True means the taker was called, not that a file exists.
bool requestScreenshot(const std::string& path) {
    if (!taker()) {
        log::warning("screenshot: nothing takes pictures here; " + path + " is not written");
        return false;
    }
    taker()(path);
    return true;
}

} // namespace engine::ui
