#include "engine/ui/Texture.h"

#include <SDL_image.h>

#include <unordered_set>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {
// Every live texture, so that a renderer going away can take its copies along.
std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> set;
    return set;
}
} // namespace

unsigned Texture::nextVersion() {
    static unsigned counter = 0;
    return ++counter;
}

Texture::Texture(SDL_Surface* surface) {
    liveTextures().insert(this);
    if (!surface) return;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface_ = surface;
        return;
    }
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!surface_) log::error(std::string("texture: cannot convert pixels: ") + SDL_GetError());
    SDL_FreeSurface(surface);
}

Texture::~Texture() {
    liveTextures().erase(this);
    dropGpu();
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::loadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        log::error("texture: cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(s);
}

std::shared_ptr<Texture> Texture::create(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        log::error(std::string("texture: cannot create pixels: ") + SDL_GetError());
    else
        SDL_FillRect(s, nullptr, 0);
    return std::make_shared<Texture>(s);
}

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

void Texture::dropGpu() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    uploaded_ = 0;
}

SDL_Texture* Texture::gpu(SDL_Renderer* r) {
    if (!surface_) return nullptr;
    if (gpuOwner_ != r) dropGpu();
    if (!gpu_) {
        gpu_ =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, surface_->w, surface_->h);
        if (!gpu_) {
            log::error(std::string("texture: cannot upload: ") + SDL_GetError());
            return nullptr;
        }
        gpuOwner_ = r;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    }
    if (uploaded_ != version_) {
        SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
        uploaded_ = version_;
    }
    return gpu_;
}

void Texture::forgetRenderer(SDL_Renderer* r) {
    for (Texture* t : liveTextures())
        if (t->gpuOwner_ == r) t->dropGpu();
}

} // namespace engine::ui
