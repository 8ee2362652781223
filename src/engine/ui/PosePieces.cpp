#include "engine/ui/PosePieces.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine::ui {
namespace {

std::ptrdiff_t& allBytes() {
    static std::ptrdiff_t bytes = 0;
    return bytes;
}

std::uint64_t hashOf(const PosePieces::Key& key) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::int32_t v : key)
        h = (h ^ std::uint32_t(v)) * 0x100000001b3ull;
    return h;
}

// The texels of a quad's corners, rounded outwards, may reach a texel past its
// sprite's rectangle.
bool within(const SDL_Rect& texels, const SDL_Rect& region) {
    return texels.x >= region.x - 1 && texels.y >= region.y - 1 &&
           texels.x + texels.w <= region.x + region.w + 1 && texels.y + texels.h <= region.y + region.h + 1;
}

// `key`'s whole pixels from `near`'s, in x or y (`axis`), where every corner lies within
// a grid step of near's moved by them; false when one does not.
bool nearBy(const PosePieces::Key& key, const PosePieces::Key& near, std::size_t axis, int& pixels) {
    constexpr std::int32_t kGrid = PosePieces::kGrid;
    const std::int32_t d = key[axis] - near[axis];
    pixels = (d >= 0 ? d + kGrid / 2 : d - kGrid / 2) / kGrid;
    for (std::size_t i = axis; i < key.size(); i += 4)
        if (std::abs(key[i] - near[i] - pixels * kGrid) > 1) return false;
    return true;
}

} // namespace

void PosePieces::repeat(const SDL_Rect& region) {
    const bool known = std::any_of(regions_.begin(), regions_.end(), [&](const SDL_Rect& r) {
        return r.x == region.x && r.y == region.y && r.w == region.w && r.h == region.h;
    });
    if (!known) regions_.push_back(region);
}

bool PosePieces::repeats(const SDL_Rect& texels) const {
    return std::any_of(regions_.begin(), regions_.end(),
                       [&](const SDL_Rect& r) { return within(texels, r); });
}

SDL_Texture* PosePieces::find(const Key& key, SDL_Rect& box) {
    if (const auto at = index_.find(hashOf(key)); at != index_.end() && pieces_[at->second].key == key)
        return shown(pieces_[at->second], box, 0, 0);
    for (Piece& p : pieces_) {
        bool sameTexels = true;
        for (std::size_t i = 2; i < key.size() && sameTexels; i += 4)
            sameTexels = key[i] == p.key[i] && key[i + 1] == p.key[i + 1];
        int dx = 0, dy = 0;
        if (sameTexels && nearBy(key, p.key, 0, dx) && nearBy(key, p.key, 1, dy))
            return shown(p, box, dx, dy);
    }
    return nullptr;
}

SDL_Texture* PosePieces::shown(Piece& p, SDL_Rect& box, int dx, int dy) {
    p.used = ++clock_;
    box = {p.box.x + dx, p.box.y + dy, p.box.w, p.box.h};
    return p.made.get();
}

bool PosePieces::keep(const Key& key, const SDL_Rect& box, GpuTexturePtr made, std::ptrdiff_t bytes) {
    const std::uint64_t hash = hashOf(key);
    if (const auto at = index_.find(hash); at != index_.end()) dropAt(at->second); // another key, same hash
    while (allBytes() + bytes > kMostBytes && !pieces_.empty())
        dropAt(std::size_t(std::min_element(pieces_.begin(), pieces_.end(),
                                            [](const Piece& a, const Piece& b) { return a.used < b.used; }) -
                           pieces_.begin()));
    if (allBytes() + bytes > kMostBytes) return false;
    index_[hash] = pieces_.size();
    pieces_.push_back({key, box, std::move(made), bytes, ++clock_});
    allBytes() += bytes;
    return true;
}

// The last piece takes the place of the one let go.
void PosePieces::dropAt(std::size_t i) {
    allBytes() -= pieces_[i].bytes;
    index_.erase(hashOf(pieces_[i].key));
    if (i + 1 != pieces_.size()) {
        pieces_[i] = std::move(pieces_.back());
        index_[hashOf(pieces_[i].key)] = i;
    }
    pieces_.pop_back();
}

void PosePieces::clear() {
    for (const Piece& p : pieces_)
        allBytes() -= p.bytes;
    pieces_.clear();
    index_.clear();
}

std::ptrdiff_t PosePieces::totalBytes() { return allBytes(); }

} // namespace engine::ui
