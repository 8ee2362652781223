#pragma once
// Owners of SDL objects: each frees its object with SDL's matching call when it goes,
// so an early return or a failed step neither leaks nor frees twice. A renderer's
// owner first drops every texture copy made for it (Texture::forgetRenderer), as
// SDL_DestroyRenderer frees those behind our back: no code destroys a renderer by hand.
#include <memory>

#include <SDL.h>

namespace engine::ui {

struct SdlFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    /// Forgets the renderer's texture copies, then destroys it.
    void operator()(SDL_Renderer* r) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
/// The renderer's copy of a texture's pixels.
using GpuTexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlFree>;

} // namespace engine::ui
