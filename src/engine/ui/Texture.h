#pragma once
// Pixels the canvas can draw: kept as an RGBA surface, uploaded to the renderer on
// first use and again after the pixels change (the camera preview does that).
#include <memory>
#include <string>

#include <SDL.h>

namespace engine::ui {

class Texture {
public:
    /// Takes ownership of the surface (converted to RGBA32 if needed).
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> loadPng(const std::string& path);
    static std::shared_ptr<Texture> create(int w, int h);

    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    /// Marks the pixels changed; the next draw uploads them again.
    void markDirty() { ++version_; }
    unsigned version() const { return version_; }
    /// The renderer's copy, made or refreshed on demand.
    SDL_Texture* gpu(SDL_Renderer* r);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    unsigned version_ = 1, uploaded_ = 0;
};

} // namespace engine::ui
