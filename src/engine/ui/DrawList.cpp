/*
 * Recycles vertex storage between frames and hashes a frame's content. Buffers of dropped commands
 * wait in spare_ until push() hands them out again; fingerprint() feeds the commands through one
 * running 64-bit state, so their order counts too.
 */
#include "engine/ui/DrawList.h"

#include <cstring>

namespace engine::ui {
namespace {
// A fast word mixer: the fingerprint runs every frame over every vertex.
struct Hash {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void add(std::uint64_t v) {
        v *= 0x87C37B91114253D5ull;
        v = (v << 31) | (v >> 33);
        h ^= v * 0x4CF5AD432745937Full;
        h = ((h << 27) | (h >> 37)) * 5 + 0x52DCE729;
    }
    // Hashes the raw bits, so 0.0 and -0.0 differ here though they compare equal.
    void add(float a, float b) {
        std::uint32_t x, y;
        std::memcpy(&x, &a, 4);
        std::memcpy(&y, &b, 4);
        add((std::uint64_t(x) << 32) | y);
    }
};
} // namespace

void DrawList::clear() { dropFrom(0); }

void DrawList::dropFrom(std::size_t n) {
    for (std::size_t i = n; i < commands_.size(); ++i) {
        commands_[i].vertices.clear();
        spare_.push_back(std::move(commands_[i].vertices));
    }
    // n must not exceed the size, or this would append blank commands.
    commands_.resize(n);
}

// The reference holds only until the next push(), which may move the commands.
DrawCommand& DrawList::push() {
    DrawCommand& c = commands_.emplace_back();
    if (!spare_.empty()) {
        c.vertices = std::move(spare_.back());
        spare_.pop_back();
    }
    return c;
}

std::uint64_t DrawList::fingerprint() const {
    Hash h;
    h.add(commands_.size());
    for (const DrawCommand& c : commands_) {
        h.add(reinterpret_cast<std::uintptr_t>(c.texture));
        // The address alone would miss a new version of the same texture.
        h.add(c.textureVersion);
        h.add(c.color.r, c.color.g);
        h.add(c.color.b, c.color.a);
        h.add(c.vertices.size());
        for (const Vertex& v : c.vertices) {
            h.add(v.pos.x, v.pos.y);
            h.add(v.uv.x, v.uv.y);
        }
    }
    return h.h;
}

} // namespace engine::ui
