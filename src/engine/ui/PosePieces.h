#pragma once
// The pieces of quads that come back in the same poses again and again: a sparkle's
// pictures, whose animation runs on a fixed time step from a whole pixel, turn and
// grow through the same poses in every sparkle of a style. Each pose is drawn once,
// the first time it shows, and copied as it is from then on. They are kept apart from
// a texture's other pieces, which go after some seconds unseen: the next tap shows the
// same poses however long after the last. A bound of their own, in bytes for every
// texture together, lets go of the least recently shown.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/ui/SdlOwners.h"

namespace engine::ui {

class PosePieces {
public:
    PosePieces() = default;
    ~PosePieces() { clear(); }
    PosePieces(const PosePieces&) = delete;
    PosePieces& operator=(const PosePieces&) = delete;

    /// What names a pose: each of a quad's six vertices as x, y (whole pixels from the
    /// top-left of them all) and u, v (their bits).
    using Key = std::array<std::int32_t, 6 * 4>;
    /// Most bytes the poses of every texture hold together.
    static constexpr std::ptrdiff_t kMostBytes = std::ptrdiff_t(6) << 20;

    /// Quads reading texels inside `region` repeat their poses.
    void repeat(const SDL_Rect& region);
    /// Whether the texels a quad reads lie inside a region that repeats its poses.
    bool repeats(const SDL_Rect& texels) const;

    /// The piece made for `key`; null when there is none yet.
    SDL_Texture* find(const Key& key);
    /// Keeps `made` (`bytes` of it) as the piece of `key`, letting the least recently
    /// shown of this texture go when the poses of all would pass kMostBytes; false
    /// (and nothing kept) when even that leaves no room.
    bool keep(const Key& key, GpuTexturePtr made, std::ptrdiff_t bytes);
    /// Lets every piece go (new pixels, another renderer); the regions stay.
    void clear();

    std::size_t count() const { return pieces_.size(); }
    /// The bytes the poses of every texture hold.
    static std::ptrdiff_t totalBytes();

private:
    struct Piece {
        Key key{};
        GpuTexturePtr made;
        std::ptrdiff_t bytes = 0;
        unsigned used = 0;
    };
    void dropAt(std::size_t i);

    std::vector<SDL_Rect> regions_;
    std::vector<Piece> pieces_;
    std::unordered_map<std::uint64_t, std::size_t> index_; // key's hash: place in pieces_
    unsigned clock_ = 0;
};

} // namespace engine::ui
