/*
 * Caches textures by pose and evicts the least recently used once a byte budget shared by all
 * PosePieces objects would be passed. pieces_ holds the textures densely and index_ maps a key's
 * hash to a place in it, so the two and the shared byte count must change together. That count has
 * no lock, so all objects belong on one thread.
 */
#include "engine/ui/PosePieces.h"

#include <algorithm>
#include <utility>

namespace engine::ui {
namespace {

std::ptrdiff_t& allBytes() {
    static std::ptrdiff_t bytes = 0;
    return bytes;
}

std::uint64_t hashOf(const PosePieces::Key& key) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Going through 32 unsigned bits keeps a negative value from sign-extending into the hash's
    // upper half.
    for (std::int32_t v : key)
        h = (h ^ std::uint32_t(v)) * 0x100000001b3ull;
    return h;
}

// The texels of a quad's corners, rounded outwards, may reach a texel past its
// sprite's rectangle.
bool within(const SDL_Rect& texels, const SDL_Rect& region) {
    // A region with x 10 and w 20 accepts texels from 9 up to 31.
    return texels.x >= region.x - 1 && texels.y >= region.y - 1 &&
           texels.x + texels.w <= region.x + region.w + 1 && texels.y + texels.h <= region.y + region.h + 1;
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

SDL_Texture* PosePieces::find(const Key& key) {
    const auto at = index_.find(hashOf(key));
    // Different keys can share a hash, so the whole key is compared.
    if (at == index_.end() || pieces_[at->second].key != key) return nullptr;
    Piece& p = pieces_[at->second];
    p.used = ++clock_;
    return p.made.get();
}

bool PosePieces::keep(const Key& key, GpuTexturePtr made, std::ptrdiff_t bytes) {
    const std::uint64_t hash = hashOf(key);
    if (const auto at = index_.find(hash); at != index_.end()) dropAt(at->second); // another key, same hash
    // Only this object's pieces can go, though the total counts the others' too. If those leave
    // too little room, this loop empties pieces_ and the new piece is still refused.
    while (allBytes() + bytes > kMostBytes && !pieces_.empty())
        dropAt(std::size_t(std::min_element(pieces_.begin(), pieces_.end(),
                                            [](const Piece& a, const Piece& b) { return a.used < b.used; }) -
                           pieces_.begin()));
    if (allBytes() + bytes > kMostBytes) return false;
    index_[hash] = pieces_.size();
    pieces_.push_back({key, std::move(made), bytes, ++clock_});
    allBytes() += bytes;
    return true;
}

// The last piece takes the place of the one let go.
void PosePieces::dropAt(std::size_t i) {
    allBytes() -= pieces_[i].bytes;
    index_.erase(hashOf(pieces_[i].key));
    // Dropping place 0 of three moves piece 2 there and re-points its index entry. The last piece
    // needs no move, and re-indexing it would bring back the entry just erased.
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
