#pragma once
// Pixels the canvas can draw: kept as an RGBA surface, uploaded to the renderer on
// first use and again after the pixels change (the camera preview does that).
// A texture made from a file (an atlas page) keeps its pixels in one place only: in
// memory until the long-lived renderer has its copy, then only there; they come back
// from the file whenever they are needed again (another renderer, a copy of a piece).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/ui/PosePieces.h"
#include "engine/ui/SdlOwners.h"

namespace engine::ui {

class Texture {
public:
    /// Keeps the surface (converted to RGBA32 if needed); null is an empty texture
    /// that draws nothing.
    explicit Texture(SurfacePtr surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The image file at `path`, decoded when its pixels are first needed or ahead of
    /// that by decodeAhead(). Null when it cannot be read as an image; `why` says why.
    static std::shared_ptr<Texture> fromFile(const std::string& path, std::string& why);
    /// The PNG picture held in `bytes`, decoded now; the texture keeps its pixels, the
    /// bytes may go. Null when they are no PNG it can read; `why` says why.
    static std::shared_ptr<Texture> fromMemory(const void* bytes, std::size_t size, std::string& why);
    /// A transparent texture of w x h pixels.
    static std::shared_ptr<Texture> create(int w, int h);
    /// A new texture holding a copy of the w x h pixels at (x, y) (top-left origin) of
    /// this one; the part off these pixels is left out, and `clipped` (when given) says
    /// whether any was. Null when this texture has no pixels.
    std::shared_ptr<Texture> copyPart(int x, int y, int w, int h, bool* clipped = nullptr) const;

    int width() const { return w_; }
    int height() const { return h_; }
    /// The pixels; a file texture decodes them now (or waits for the background
    /// decode under way). Null for an empty texture or a file that went bad.
    SDL_Surface* surface() const;
    /// Whether surface() has pixels to give (a file texture decodes them now).
    bool hasPixels() const { return surface() != nullptr; }
    /// Whether its pixels come from an image file (decoded when first needed).
    bool fileBacked() const { return file_ != nullptr; }
    /// Queues the decode of a file texture on the background worker.
    void decodeAhead();
    /// Marks the pixels changed; the next draw uploads them again.
    void markDirty() { version_ = nextVersion(); }
    /// Changes whenever the pixels do; unique across textures, so (texture, version)
    /// never repeats even when a freed texture's address is reused.
    unsigned version() const { return version_; }
    /// The renderer's copy, made or refreshed on demand; null for an empty texture.
    SDL_Texture* gpu(SDL_Renderer* r);
    /// The renderer's copy at half the size in each direction, scaled once from gpu()
    /// with its linear filter: a 2 x page shown at 1 x blits it unscaled and gets the
    /// very pixels the scaled blit of gpu() gives (the filter samples the same two by
    /// two pixels). Null for an odd size or where the renderer cannot draw into a
    /// texture.
    SDL_Texture* halved(SDL_Renderer* r);
    /// What names a piece: its size and the corners (x, y, u, v) it was drawn from,
    /// at most a quad's six.
    static constexpr std::uint64_t kUnblended = 1;
    struct PieceKey {
        std::array<float, 2 + 6 * 4> values{};
        bool operator==(const PieceKey&) const = default;
    };
    /// A w x h piece made from gpu() by `draw` (into the piece, the render target then)
    /// and kept while gpu() lasts, the last used of them: the software renderer then
    /// scales or turns a piece of a page once instead of in every draw. `key` names the
    /// piece; asked for the first time it gets null, as most pieces shown once are never
    /// shown again the same (a sprite growing). Null too when it cannot be made.
    /// `look` names how the caller tints and blends it: a piece shown in two looks a
    /// frame (one button of a row lit) gets a twin for the second, as the software
    /// renderer sets its blit up anew whenever a texture's look changes. A look with
    /// kUnblended set replaces what is under it (its texels all opaque): such a copy
    /// is made in the order of the renderer's target, so that its blit copies rows.
    SDL_Texture* piece(SDL_Renderer* r, const PieceKey& key, int w, int h, std::uint64_t look,
                       const std::function<bool(SDL_Texture* from)>& draw);
    /// Quads reading texels inside `region` come back in the same poses (see
    /// PosePieces): a pose's piece is made the first time it shows and kept apart.
    void repeatPoses(const SDL_Rect& region) { poses_.repeat(region); }
    /// Whether the texels a quad reads lie in a region that repeats its poses.
    bool posesRepeat(const SDL_Rect& texels) const { return poses_.repeats(texels); }
    /// The w x h piece of a pose, made from gpu() by `draw` (as for piece()) the first
    /// time it is asked for and kept while gpu() lasts, whether the texture shows or
    /// not. Null when it cannot be made.
    SDL_Texture* posePiece(SDL_Renderer* r, const PosePieces::Key& key, int w, int h,
                           const std::function<bool(SDL_Texture* from)>& draw);
    /// Whether every texel of `region` (clipped to the texture) is opaque, as the pixels
    /// last uploaded by gpu() were: known from the upload, never read back. A search
    /// of the region's rows; a caller asking every frame keeps the answer.
    bool opaque(const SDL_Rect& region) const;
    /// A block of opaque texels inside `region` (clipped to the texture): the longest
    /// opaque run across its middle row, with the rows above and below where that run
    /// stays opaque. Empty when the middle row has none.
    SDL_Rect opaqueCore(const SDL_Rect& region) const;

    /// A quad of this texture is drawn in the frame under way.
    void shown();
    /// A list was drawn: pieces not shown in the last 600 frames (10 s at 60 Hz) are
    /// let go, and a texture not shown in the last 60 lets go of its pieces (not its
    /// poses) and its halved copy, so that a panel closed gives its memory back within a second or two.
    static void frameDrawn();
    /// What the pieces of every texture hold now: how many are made and their bytes.
    /// The poses shown since the start: copied from their piece, or drawn (into a
    /// new piece, or the slow way where none could be made).
    struct CacheFigures {
        long pieces = 0, pieceBytes = 0, opacityBytes = 0;
        long poseCopies = 0, poseDraws = 0;
    };
    static CacheFigures cacheFigures();

    /// The renderer that lives as long as the program's display: once it holds a
    /// file texture's copy, the texture lets go of its own pixels. Null: none.
    static void setResidentRenderer(SDL_Renderer* r);
    /// Hands one file texture whose background decode finished to the resident
    /// renderer, so that decoded pages do not pile up in memory while nothing is
    /// drawn; called once a frame while content decodes. False when none waited.
    static bool uploadDecoded();
    /// Whether every file texture is on the resident renderer (or failed for good):
    /// all the pages the screen may show are ready to draw.
    static bool filesResident();
    /// Drops every copy made for `r`; the platform layer calls it before
    /// SDL_DestroyRenderer, which frees those copies behind our back.
    static void forgetRenderer(SDL_Renderer* r);

private:
    struct File;
    static unsigned nextVersion();
    void adopt(SurfacePtr surface) const;
    void releasePixels();
    void dropGpu();
    void dropPieces();

    std::shared_ptr<File> file_; // set for a texture made from a file
    // Decoded on demand, even through a const texture.
    mutable SurfacePtr surface_;
    mutable int w_ = 0, h_ = 0;
    struct Piece {
        PieceKey key;
        std::uint64_t hash = 0;
        struct Copy {
            GpuTexturePtr made; // null: none yet
            std::uint64_t look = 0;
            unsigned used = 0, frame = 0; // when last shown: piece() calls, frames drawn
            std::ptrdiff_t bytes = 0;
        };
        std::array<Copy, 2> copies; // none made: asked for once
        unsigned used = 0;
        std::ptrdiff_t bytes() const { return copies[0].bytes + copies[1].bytes; }
    };
    void dropIdlePieces(unsigned now);
    static GpuTexturePtr makePiece(SDL_Renderer* r, SDL_Texture* full, int w, int h, Uint32 format,
                                   const std::function<bool(SDL_Texture* from)>& draw);
    // Where each row's opaque texels lie, as runs [from, to) of x: rows_[y] ... rows_[y + 1]
    // index runs_.
    struct Run {
        std::uint16_t from, to;
    };
    void noteOpacity(const SDL_Surface& pixels);
    std::size_t searchFrom_ = 0; // where the search for a piece starts
    GpuTexturePtr gpu_, half_;
    std::vector<Piece> pieces_;
    PosePieces poses_;
    std::vector<std::uint32_t> rows_;
    std::vector<Run> runs_;
    SDL_Renderer* gpuOwner_ = nullptr;
    bool gpuConverted_ = false; // gpu_ in the renderer's fast order, not the pixels'

    unsigned version_ = nextVersion(), uploaded_ = 0, halved_ = 0;
    unsigned shownFrame_ = 0; // the frame drawn last showed a quad of it (frameDrawn's count)
};

} // namespace engine::ui
