#pragma once
// What a frame shows, as a flat list of textured or coloured quads in screen
// pixels (origin top-left). Built every frame without drawing anything; the
// platform layer compares it with the last presented one and draws only when it
// differs.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine::ui {

class Texture;

struct Vertex {
    Vec2 pos; // screen pixels, top-left origin
    Vec2 uv;  // 0..1 on the texture
};

/// Textures are referenced, not owned: a list is drawn in the frame it was built.
struct DrawCommand {
    Texture* texture = nullptr; // null: flat colour
    unsigned textureVersion = 0;
    Color color;
    std::vector<Vertex> vertices; // triangles, 3 per triangle
};

class DrawList {
public:
    void clear() { commands_.clear(); }
    void add(DrawCommand c) { commands_.push_back(std::move(c)); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    /// Runs `cut` over the commands from index `first` on, dropping those it
    /// answers false for (nothing of them left to draw).
    template <class Cut> void clipFrom(std::size_t first, Cut cut) {
        std::size_t kept = first;
        for (std::size_t i = first; i < commands_.size(); ++i)
            if (cut(commands_[i])) {
                if (kept != i) commands_[kept] = std::move(commands_[i]);
                ++kept;
            }
        commands_.resize(kept);
    }
    /// A hash of everything that affects the picture.
    std::uint64_t fingerprint() const;

private:
    std::vector<DrawCommand> commands_;
};

struct DrawContext {
    float alpha = 1; // product of the canvas groups above
    float scale = 1; // canvas scale factor (pixels per unit)
    Vec2 screenSize; // pixels
    Affine toScreen; // the graphic's local units to screen pixels (top-left origin, y down)
};

/// Builds the frame's list from every enabled canvas, by sorting order.
void buildDrawList(DrawList& out);
/// Draws a list with an SDL renderer (geometry with per-vertex colour).
void render(SDL_Renderer* renderer, const DrawList& list);

} // namespace engine::ui
