#include "engine/ui/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/ui/PngDecode.h"

namespace engine::ui {
namespace {
// Every live texture, so that a renderer going away can take its copies along.
std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> set;
    return set;
}

SDL_Renderer*& residentRenderer() {
    static SDL_Renderer* r = nullptr;
    return r;
}

std::ptrdiff_t bytesOf(const SDL_Surface* s) { return s ? std::ptrdiff_t(s->pitch) * s->h : 0; }

// RGBA32, the format every texture keeps; null when `s` is null or cannot be converted.
SurfacePtr toRgba(SurfacePtr s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The size a PNG file declares in its header, without decoding it.
bool pngSize(const std::string& path, int& w, int& h) {
    unsigned char head[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!whole || std::memcmp(head, signature, sizeof signature) != 0) return false;
    auto be32 = [&](int at) {
        return (long(head[at]) << 24) | (long(head[at + 1]) << 16) | (long(head[at + 2]) << 8) | head[at + 3];
    };
    const long kMaxSide = 1 << 14;
    if (be32(16) <= 0 || be32(16) > kMaxSide || be32(20) <= 0 || be32(20) > kMaxSide) return false;
    w = int(be32(16));
    h = int(be32(20));
    return true;
}
} // namespace

// The file behind a texture, shared with the background job that decodes it.
struct Texture::File {
    std::string path;
    std::mutex m;     // held while decoding, by either thread
    SurfacePtr ready; // decoded, not yet taken by the texture
    bool failed = false, failureLogged = false;
    bool taken = false; // the texture had its pixels once: decoding ahead is moot
    std::string error;

    ~File() { decoded::add(-bytesOf(ready.get())); }

    // Decodes unless that is done or failed; the caller holds m. Decoding ahead
    // gives up when the worker is stopped, leaving the file to whoever needs it.
    void decodeLocked(bool ahead) {
        if (ready || failed) return;
        if (ahead) {
            const PngDecodeResult r = decodePng(path, background::stopping, ready);
            if (r == PngDecodeResult::GaveUp) return;
            if (r == PngDecodeResult::Decoded) {
                decoded::add(bytesOf(ready.get()));
                return;
            }
        }
        ready = toRgba(SurfacePtr(IMG_Load(path.c_str())));
        failed = !ready;
        if (failed) error = IMG_GetError();
        decoded::add(bytesOf(ready.get()));
    }
};

unsigned Texture::nextVersion() {
    static unsigned counter = 0;
    return ++counter;
}

Texture::Texture(SurfacePtr surface) {
    liveTextures().insert(this);
    if (!surface) return;
    surface_ = toRgba(std::move(surface));
    if (!surface_) {
        log::error(std::string("texture: cannot convert pixels: ") + SDL_GetError());
        return;
    }
    w_ = surface_->w;
    h_ = surface_->h;
}

Texture::~Texture() {
    liveTextures().erase(this);
    dropGpu();
    if (file_) decoded::add(-bytesOf(surface_.get()));
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, std::string& why) {
    auto tex = std::make_shared<Texture>(nullptr);
    tex->file_ = std::make_shared<File>();
    File& f = *tex->file_;
    f.path = path;
    if (pngSize(path, tex->w_, tex->h_)) return tex;
    // Not a PNG header: the size is known only by decoding.
    std::lock_guard<std::mutex> lock(f.m);
    f.decodeLocked(false);
    if (f.failed) {
        why = f.error;
        return nullptr;
    }
    f.taken = true;
    tex->adopt(std::move(f.ready));
    return tex;
}

std::shared_ptr<Texture> Texture::fromMemory(const void* bytes, std::size_t size, std::string& why) {
    if (size == 0 || size > std::size_t(INT_MAX)) {
        why = size == 0 ? "empty" : "too large for an image";
        return nullptr;
    }
    SurfacePtr s;
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size))) s = toRgba(SurfacePtr(IMG_Load_RW(rw, 1)));
    if (!s) {
        why = IMG_GetError();
        if (why.empty()) why = "not an image";
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(s));
}

std::shared_ptr<Texture> Texture::create(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s)
        log::error(std::string("texture: cannot create pixels: ") + SDL_GetError());
    else
        SDL_FillRect(s.get(), nullptr, 0);
    return std::make_shared<Texture>(std::move(s));
}

std::shared_ptr<Texture> Texture::copyPart(int x, int y, int w, int h, bool* clipped) const {
    SDL_Surface* page = surface();
    if (!page) return nullptr;
    // A rectangle reaching past the pixels would read foreign memory: only the part on
    // them is copied, each pixel from where the rectangle put it.
    const auto on = [](int from, int size, int limit, int& start) {
        start = std::clamp(from, 0, limit);
        const long long end = std::clamp(static_cast<long long>(from) + std::max(size, 0),
                                         static_cast<long long>(start), static_cast<long long>(limit));
        return static_cast<int>(end - start);
    };
    int x0 = 0, y0 = 0;
    const int cw = on(x, w, page->w, x0), ch = on(y, h, page->h, y0);
    if (clipped) *clipped = cw != w || ch != h;
    auto out = create(cw, ch);
    SDL_Surface* dst = out->surface();
    if (cw > 0 && ch > 0 && dst) {
        SDL_LockSurface(page);
        SDL_LockSurface(dst);
        const int bpp = page->format->BytesPerPixel;
        for (int row = 0; row < ch; ++row)
            std::memcpy(static_cast<Uint8*>(dst->pixels) + row * dst->pitch,
                        static_cast<const Uint8*>(page->pixels) + (y0 + row) * page->pitch + x0 * bpp,
                        std::size_t(cw) * std::size_t(bpp));
        SDL_UnlockSurface(dst);
        SDL_UnlockSurface(page);
    }
    out->markDirty();
    return out;
}

SDL_Surface* Texture::surface() const {
    if (surface_ || !file_) return surface_.get();
    File& f = *file_;
    std::lock_guard<std::mutex> lock(f.m);
    f.decodeLocked(false);
    f.taken = true;
    if (f.failed) {
        if (!f.failureLogged) log::error("texture: cannot load " + f.path + ": " + f.error);
        f.failureLogged = true;
        return nullptr;
    }
    adopt(std::move(f.ready));
    return surface_.get();
}

void Texture::adopt(SurfacePtr s) const {
    w_ = s->w;
    h_ = s->h;
    surface_ = std::move(s);
}

void Texture::decodeAhead() {
    if (!file_ || surface_) return;
    background::atWorkerExit(SDL_TLSCleanup);
    // Pages decode side by side: each has a decoder and a surface of its own.
    background::runInPool([weak = std::weak_ptr<File>(file_)] {
        if (auto f = weak.lock()) {
            std::lock_guard<std::mutex> lock(f->m);
            if (!f->taken) f->decodeLocked(true);
        }
    });
}

void Texture::releasePixels() {
    decoded::add(-bytesOf(surface_.get()));
    surface_.reset();
}

void Texture::dropGpu() {
    gpu_.reset();
    gpuOwner_ = nullptr;
    uploaded_ = 0;
}

SDL_Texture* Texture::gpu(SDL_Renderer* r) {
    if (gpuOwner_ != r) dropGpu();
    if (!gpu_ || uploaded_ != version_) {
        SDL_Surface* pixels = surface();
        if (!pixels) return nullptr;
        if (!gpu_) {
            gpu_.reset(
                SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h));
            if (!gpu_) {
                log::error(std::string("texture: cannot upload: ") + SDL_GetError());
                return nullptr;
            }
            gpuOwner_ = r;
            SDL_SetTextureBlendMode(gpu_.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(gpu_.get(), SDL_ScaleModeLinear);
        }
        SDL_UpdateTexture(gpu_.get(), nullptr, pixels->pixels, pixels->pitch);
        uploaded_ = version_;
    }
    if (file_ && surface_ && r == residentRenderer()) releasePixels();
    return gpu_.get();
}

void Texture::setResidentRenderer(SDL_Renderer* r) { residentRenderer() = r; }

bool Texture::uploadDecoded() {
    SDL_Renderer* r = residentRenderer();
    if (!r) return false;
    for (Texture* t : liveTextures()) {
        if (!t->file_ || (t->gpu_ && t->gpuOwner_ == r)) continue;
        std::unique_lock<std::mutex> lock(t->file_->m, std::try_to_lock);
        if (!lock.owns_lock() || !t->file_->ready) continue;
        lock.unlock();
        t->gpu(r);
        return true; // one a frame: a page takes a few milliseconds
    }
    return false;
}

bool Texture::filesResident() {
    SDL_Renderer* r = residentRenderer();
    for (Texture* t : liveTextures()) {
        if (!t->file_ || (r && t->gpu_ && t->gpuOwner_ == r)) continue;
        std::unique_lock<std::mutex> lock(t->file_->m, std::try_to_lock);
        if (!lock.owns_lock() || !t->file_->failed) return false;
    }
    return true;
}

void Texture::forgetRenderer(SDL_Renderer* r) {
    for (Texture* t : liveTextures())
        if (t->gpuOwner_ == r) t->dropGpu();
    if (residentRenderer() == r) residentRenderer() = nullptr;
}

} // namespace engine::ui
