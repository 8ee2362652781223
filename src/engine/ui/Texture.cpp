#include "engine/ui/Texture.h"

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

// The bytes every texture's pieces hold, kept under a bound.
std::ptrdiff_t& pieceBytes() {
    static std::ptrdiff_t bytes = 0;
    return bytes;
}
// Poses shown since the start: copied from a piece, or drawn.
struct PoseShows {
    long copies = 0, draws = 0;
};
PoseShows& poseShows() {
    static PoseShows shows;
    return shows;
}

// The elevator's frames hold 4 to 8 MB of them; a panel that fades in over the whole
// screen would ask for a few of 3 MB each, which it can draw the slow way.
constexpr std::ptrdiff_t kMostPieceBytes = std::ptrdiff_t(16) << 20;
// A texture's pieces, made or asked for once. The elevator draws about 30 pieces of
// one page and ten sparkles of up to seven pieces each a frame; the sprites that grow
// ask for a new piece every frame, and must not push those out.
constexpr std::size_t kMostPieces = 256;

// Frames drawn; a piece not shown for kIdleFrames is let go, and a texture not shown
// for kUnseenFrames lets go of all made from it (its screen has gone: a closed panel,
// a scene left). Both are checked every kUnseenFrames, so that what is let go goes
// within a second of its time and a quiet moment finds the same caches every time.
unsigned& drawnFrames() {
    static unsigned n = 0;
    return n;
}
constexpr unsigned kIdleFrames = 600;
constexpr unsigned kUnseenFrames = 60;

std::uint64_t hashOf(const Texture::PieceKey& key) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (float v : key.values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    return h;
}

// The order of the renderer's copies (pages, halved pages, pieces): the software
// renderer blends it onto its RGB888 target by a fast path of its own, and the order
// the pixels are kept in (RGBA32) by a slower general one.
constexpr Uint32 kCopyFormat = SDL_PIXELFORMAT_ARGB8888;

// The order of what the renderer draws into: a window's surface, else the off-screen
// targets' RGB888. An opaque piece in it is blitted unblended as a plain copy of rows.
Uint32 targetFormat(SDL_Renderer* r) {
    SDL_Window* window = SDL_RenderGetWindow(r);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_RGB888) : format;
}

bool drawsInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Counts whole rows with their padding. The result is signed so that callers can add its negative,
// and null counts as 0, so they need no check of their own.
std::ptrdiff_t bytesOf(const SDL_Surface* s) { return s ? std::ptrdiff_t(s->pitch) * s->h : 0; }

// RGBA32, the format every texture keeps; null when `s` is null or cannot be converted.
SurfacePtr toRgba(SurfacePtr s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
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

    // Pixels decoded but never taken still count as decoded memory; once they have been moved out,
    // `ready` is null and this subtracts 0.
    ~File() { decoded::add(-bytesOf(ready.get())); }

    // Decodes unless that is done or failed; the caller holds m. Decoding ahead
    // gives up when the worker is stopped, leaving the file to whoever needs it.
    void decodeLocked(bool ahead) {
        if (ready || failed) return;
        const PngDecodeResult r = decodePng(path, ahead ? background::stopping : nullptr, ready, &error);
        // Giving up is no failure: `failed` stays false, so a later call that needs the pixels
        // decodes again.
        if (r == PngDecodeResult::GaveUp) return;
        failed = r != PngDecodeResult::Decoded;
        decoded::add(bytesOf(ready.get()));
    }
};

// Counting starts at 1, which leaves 0 in uploaded_ and halved_ to mean that no copy was made yet.
unsigned Texture::nextVersion() {
    static unsigned counter = 0;
    return ++counter;
}

Texture::Texture(SurfacePtr surface) {
    // Registered before the early returns: fromFile() builds on an empty texture, and
    // uploadDecoded() has to find that one too.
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
    // Only pixels decoded through File were added to the count. adopt() moves them without
    // touching it, so the charge goes with the surface and is taken off here or in
    // releasePixels().
    if (file_) decoded::add(-bytesOf(surface_.get()));
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, std::string& why) {
    auto tex = std::make_shared<Texture>(nullptr);
    tex->file_ = std::make_shared<File>();
    File& f = *tex->file_;
    f.path = path;
    switch (readPngHeader(path, tex->w_, tex->h_, why)) {
    case PngHeader::Taken: return tex;
    case PngHeader::Refused: return nullptr; // never decoded: the decoder would refuse it too
    case PngHeader::NotPng: break;           // the size is known only by decoding
    }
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
    if (decodePngBytes(bytes, size, s, &why) != PngDecodeResult::Decoded) return nullptr;
    return std::make_shared<Texture>(std::move(s));
}

// The pointer returned is not null even when SDL cannot make the surface; the texture is then
// empty, and callers such as copyPart() test surface() instead.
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
        // With from = -3, size = 10 and limit = 100, start becomes 0 and end 7, so 7 pixels
        // remain. From 120 both ends clamp to 100 and nothing remains. The sum is made in long
        // long because from + size may overflow an int.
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
        // Rows are copied one at a time because the two surfaces may have different pitches.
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
    // After releasePixels() both surface_ and `ready` are empty while `failed` is still false, so
    // this reads the file again. A failed file is not tried twice.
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

// Needs a surface that is not null. The decoded size replaces the one read from the header, and is
// read before the move empties `s`.
void Texture::adopt(SurfacePtr s) const {
    w_ = s->w;
    h_ = s->h;
    surface_ = std::move(s);
}

void Texture::decodeAhead() {
    if (!file_ || surface_) return;
    // SDL keeps data per thread, such as its error text; a thread SDL did not start has to free
    // that itself before it ends.
    background::atWorkerExit(SDL_TLSCleanup);
    // Pages decode side by side: each has a decoder and a surface of its own.
    background::runInPool([weak = std::weak_ptr<File>(file_)] {
        // The job holds only a weak pointer, so a texture dropped before its turn costs no decode.
        // `f` outlives the lock, so the mutex is released before the record can go.
        if (auto f = weak.lock()) {
            std::lock_guard<std::mutex> lock(f->m);
            // `taken` stays set after the pixels were released, which keeps a late job from
            // decoding a page already uploaded.
            if (!f->taken) f->decodeLocked(true);
        }
    });
}

void Texture::releasePixels() {
    // Subtracted before the reset, when the size can still be read. w_ and h_ stay, so width() and
    // height() keep answering without pixels.
    decoded::add(-bytesOf(surface_.get()));
    surface_.reset();
}

void Texture::dropPieces() {
    for (const Piece& p : pieces_)
        pieceBytes() -= p.bytes();
    pieces_.clear();
}

void Texture::dropGpu() {
    dropPieces();
    poses_.clear();
    half_.reset();
    halved_ = 0;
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
            // A streaming texture of the software renderer is its very surface; the
            // others would keep a second copy of the pixels beside theirs.
            gpuConverted_ = drawsInSoftware(r);
            gpu_.reset(
                SDL_CreateTexture(r, gpuConverted_ ? kCopyFormat : Uint32(SDL_PIXELFORMAT_RGBA32),
                                  gpuConverted_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                  pixels->w, pixels->h));
            if (!gpu_) {
                log::error(std::string("texture: cannot upload: ") + SDL_GetError());
                return nullptr;
            }
            gpuOwner_ = r;
            SDL_SetTextureBlendMode(gpu_.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(gpu_.get(), SDL_ScaleModeLinear);
        }
        dropPieces(); // made from the pixels before
        poses_.clear();
        // Converted straight into the renderer's copy: no second buffer of the page.
        void* into = nullptr;
        int pitch = 0;
        if (!gpuConverted_) {
            SDL_UpdateTexture(gpu_.get(), nullptr, pixels->pixels, pixels->pitch);
        } else if (SDL_LockTexture(gpu_.get(), nullptr, &into, &pitch) == 0) {
            SDL_ConvertPixels(pixels->w, pixels->h, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch,
                              kCopyFormat, into, pitch);
            SDL_UnlockTexture(gpu_.get());
        }
        noteOpacity(*pixels);
        uploaded_ = version_;
    }
    if (file_ && surface_ && r == residentRenderer()) releasePixels();
    return gpu_.get();
}

SDL_Texture* Texture::halved(SDL_Renderer* r) {
    SDL_Texture* full = gpu(r);
    if (!full || w_ % 2 != 0 || h_ % 2 != 0) return nullptr;
    if (half_ && halved_ == uploaded_) return half_.get();
    if (!half_) {
        half_.reset(SDL_CreateTexture(r, kCopyFormat, SDL_TEXTUREACCESS_TARGET, w_ / 2, h_ / 2));
        if (!half_) return nullptr;
        SDL_SetTextureBlendMode(half_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(half_.get(), SDL_ScaleModeNearest);
    }
    // Copied as they are: no blending, no tint, every pixel of the target written.
    SDL_Texture* was = SDL_GetRenderTarget(r);
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureColorMod(full, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(full, &ca);
    SDL_SetTextureColorMod(full, 255, 255, 255);
    SDL_SetTextureAlphaMod(full, 255);
    SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
    const bool ok =
        SDL_SetRenderTarget(r, half_.get()) == 0 && SDL_RenderCopy(r, full, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(r, was);
    SDL_SetTextureBlendMode(full, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(full, cr, cg, cb);
    SDL_SetTextureAlphaMod(full, ca);
    if (!ok) {
        half_.reset();
        return nullptr;
    }
    halved_ = uploaded_;
    return half_.get();
}

// A w x h texture drawn by `draw` from `full`, transparent where it draws nothing.
GpuTexturePtr Texture::makePiece(SDL_Renderer* r, SDL_Texture* full, int w, int h, Uint32 format,
                                 const std::function<bool(SDL_Texture* from)>& draw) {
    GpuTexturePtr made(SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!made) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(r);
    bool ok = SDL_SetRenderTarget(r, made.get()) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
        ok = draw(full);
        SDL_SetTextureBlendMode(full, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(r, was);
    if (!ok) return nullptr;
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeNearest);
    return made;
}

SDL_Texture* Texture::piece(SDL_Renderer* r, const PieceKey& key, int w, int h, std::uint64_t look,
                            const std::function<bool(SDL_Texture* from)>& draw) {
    static unsigned clock = 0;
    SDL_Texture* full = gpu(r);
    if (!full || w <= 0 || h <= 0) return nullptr;
    ++clock;
    const std::uint64_t hash = hashOf(key);
    // A frame asks for its pieces in the order of the last: the search starts after
    // the one found last.
    Piece* slot = nullptr;
    for (std::size_t k = 0; k < pieces_.size() && !slot; ++k) {
        Piece& p = pieces_[(searchFrom_ + k) % pieces_.size()];
        if (p.hash == hash && p.key == key) slot = &p;
    }
    if (slot) searchFrom_ = std::size_t(slot - pieces_.data()) + 1;
    if (!slot) { // the first time: only noted, in the place of the least recently used
        if (pieces_.size() < kMostPieces) {
            pieces_.emplace_back();
            slot = &pieces_.back();
        } else {
            slot = &*std::min_element(pieces_.begin(), pieces_.end(),
                                      [](const Piece& a, const Piece& b) { return a.used < b.used; });
            pieceBytes() -= slot->bytes();
            *slot = Piece{};
        }
        slot->key = key;
        slot->hash = hash;
        slot->used = clock;
        return nullptr;
    }
    slot->used = clock;
    // The copy last shown in this look, else one to make (a second look), else the
    // one shown longest ago, to be shown in this look from now on.
    Piece::Copy* copy = nullptr;
    for (Piece::Copy& c : slot->copies)
        if (c.made && c.look == look) copy = &c;
    Piece::Copy* free = nullptr;
    for (Piece::Copy& c : slot->copies)
        if (!c.made && !free) free = &c;
    const std::ptrdiff_t bytes = std::ptrdiff_t(w) * h * 4;
    if (!copy && free && pieceBytes() + bytes <= kMostPieceBytes)
        if ((free->made =
                 makePiece(r, full, w, h, (look & kUnblended) ? targetFormat(r) : kCopyFormat, draw))) {
            free->bytes = bytes;
            pieceBytes() += bytes;
            copy = free;
        }
    if (!copy)
        for (Piece::Copy& c : slot->copies)
            if (c.made && (!copy || c.used < copy->used)) copy = &c;
    if (!copy) return nullptr;
    copy->look = look;
    copy->used = clock;
    copy->frame = drawnFrames();
    return copy->made.get();
}

SDL_Texture* Texture::posePiece(SDL_Renderer* r, const PosePieces::Key& key, int w, int h,
                                const std::function<bool(SDL_Texture* from)>& draw) {
    SDL_Texture* full = gpu(r);
    if (!full || w <= 0 || h <= 0) return nullptr;
    if (SDL_Texture* made = poses_.find(key)) {
        ++poseShows().copies;
        return made;
    }
    ++poseShows().draws;
    GpuTexturePtr made = makePiece(r, full, w, h, kCopyFormat, draw);
    SDL_Texture* piece = made.get();
    return made && poses_.keep(key, std::move(made), std::ptrdiff_t(w) * h * 4) ? piece : nullptr;
}

void Texture::shown() { shownFrame_ = drawnFrames(); }

void Texture::frameDrawn() {
    const unsigned now = ++drawnFrames();
    if (now % kUnseenFrames != 0) return;
    for (Texture* t : liveTextures())
        t->dropIdlePieces(now);
}

void Texture::dropIdlePieces(unsigned now) {
    if (now - shownFrame_ >= kUnseenFrames) {
        dropPieces();
        half_.reset();
        halved_ = 0;
        return;
    }
    for (Piece& p : pieces_)
        for (Piece::Copy& c : p.copies)
            if (c.made && now - c.frame >= kIdleFrames) {
                pieceBytes() -= c.bytes;
                c = Piece::Copy{};
            }
}

void Texture::noteOpacity(const SDL_Surface& pixels) {
    rows_.clear();
    runs_.clear();
    for (int y = 0; y < pixels.h; ++y) {
        rows_.push_back(std::uint32_t(runs_.size()));
        const auto* row = static_cast<const Uint8*>(pixels.pixels) + std::ptrdiff_t(y) * pixels.pitch;
        for (int x = 0; x < pixels.w;) {
            while (x < pixels.w && row[x * 4 + 3] != 255)
                ++x;
            const int from = x;
            while (x < pixels.w && row[x * 4 + 3] == 255)
                ++x;
            if (x > from) runs_.push_back({std::uint16_t(from), std::uint16_t(x)});
        }
    }
    rows_.push_back(std::uint32_t(runs_.size()));
}

bool Texture::opaque(const SDL_Rect& region) const {
    const int x0 = std::max(region.x, 0), y0 = std::max(region.y, 0);
    const int x1 = std::min(region.x + region.w, w_), y1 = std::min(region.y + region.h, h_);
    if (x0 >= x1 || y0 >= y1 || rows_.size() != std::size_t(h_) + 1) return false;
    for (int y = y0; y < y1; ++y) {
        const Run* first = runs_.data() + rows_[std::size_t(y)];
        const Run* last = runs_.data() + rows_[std::size_t(y) + 1];
        // The last run starting at or before x0 must reach x1.
        const Run* after = std::upper_bound(first, last, x0, [](int x, const Run& r) { return x < r.from; });
        if (after == first || (after - 1)->to < x1) return false;
    }
    return true;
}

SDL_Rect Texture::opaqueCore(const SDL_Rect& region) const {
    const int x0 = std::max(region.x, 0), y0 = std::max(region.y, 0);
    const int x1 = std::min(region.x + region.w, w_), y1 = std::min(region.y + region.h, h_);
    if (x0 >= x1 || y0 >= y1 || rows_.size() != std::size_t(h_) + 1) return {};
    const int middle = (y0 + y1) / 2;
    int from = 0, to = 0;
    for (std::uint32_t k = rows_[std::size_t(middle)]; k < rows_[std::size_t(middle) + 1]; ++k) {
        const int a = std::max<int>(runs_[k].from, x0), b = std::min<int>(runs_[k].to, x1);
        if (b - a > to - from) from = a, to = b;
    }
    if (to <= from) return {};
    int top = middle, bottom = middle + 1;
    while (top > y0 && opaque({from, top - 1, to - from, 1}))
        --top;
    while (bottom < y1 && opaque({from, bottom, to - from, 1}))
        ++bottom;
    return {from, top, to - from, bottom - top};
}

Texture::CacheFigures Texture::cacheFigures() {
    CacheFigures f;
    for (const Texture* t : liveTextures()) {
        for (const Piece& p : t->pieces_)
            for (const Piece::Copy& c : p.copies)
                f.pieces += c.made ? 1 : 0;
        f.pieces += long(t->poses_.count());
        f.opacityBytes +=
            long(t->rows_.capacity() * sizeof(std::uint32_t) + t->runs_.capacity() * sizeof(Run));
    }
    f.pieceBytes = long(pieceBytes() + PosePieces::totalBytes());
    f.poseCopies = poseShows().copies;
    f.poseDraws = poseShows().draws;
    return f;
}

void Texture::setResidentRenderer(SDL_Renderer* r) { residentRenderer() = r; }

bool Texture::uploadDecoded() {
    SDL_Renderer* r = residentRenderer();
    if (!r) return false;
    for (Texture* t : liveTextures()) {
        if (!t->file_ || (t->gpu_ && t->gpuOwner_ == r)) continue;
        // A page still being decoded holds its mutex; it is skipped for this frame instead of
        // stalling the caller.
        std::unique_lock<std::mutex> lock(t->file_->m, std::try_to_lock);
        if (!lock.owns_lock() || !t->file_->ready) continue;
        // gpu() goes through surface(), which locks this same mutex; holding it here would
        // deadlock.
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
        // A busy lock means a decode is under way, which counts as not ready. With no resident
        // renderer only failed files pass.
        if (!lock.owns_lock() || !t->file_->failed) return false;
    }
    return true;
}

void Texture::forgetRenderer(SDL_Renderer* r) {
    for (Texture* t : liveTextures())
        if (t->gpuOwner_ == r) t->dropGpu();
    // Cleared so that uploadDecoded() does not hand pages to a destroyed renderer.
    if (residentRenderer() == r) residentRenderer() = nullptr;
}

} // namespace engine::ui
