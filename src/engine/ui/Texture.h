#pragma once
// Pixels the canvas can draw: kept as an RGBA surface, uploaded to the renderer on
// first use and again after the pixels change (the camera preview does that).
#include <memory>
#include <string>

#include <SDL.h>

namespace engine::ui {

class Texture {
public:
    /// Takes ownership of the surface (converted to RGBA32 if needed); null is an
    /// empty texture that draws nothing.
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Null, with a log line, when the file cannot be read as an image.
    static std::shared_ptr<Texture> loadPng(const std::string& path);
    /// A transparent texture of w x h pixels.
    static std::shared_ptr<Texture> create(int w, int h);

    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    /// Marks the pixels changed; the next draw uploads them again.
    void markDirty() { version_ = nextVersion(); }
    /// Changes whenever the pixels do; unique across textures, so (texture, version)
    /// never repeats even when a freed texture's address is reused.
    unsigned version() const { return version_; }
    /// The renderer's copy, made or refreshed on demand; null for an empty texture.
    SDL_Texture* gpu(SDL_Renderer* r);

    /// Drops every copy made for `r`; the platform layer calls it before
    /// SDL_DestroyRenderer, which frees those copies behind our back.
    static void forgetRenderer(SDL_Renderer* r);

private:
    static unsigned nextVersion();
    void dropGpu();

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    unsigned version_ = nextVersion(), uploaded_ = 0;
};

} // namespace engine::ui
