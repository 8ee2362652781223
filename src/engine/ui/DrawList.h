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
    /// Empties the list, keeping the commands' storage for the next build: a list built
    /// every frame allocates nothing once it has held its largest frame.
    void clear();
    /// A new command at the end, with no vertices (their storage reused).
    DrawCommand& push();
    void add(DrawCommand c) { push() = std::move(c); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    /// Runs `cut` over the commands from index `first` on, dropping those it
    /// answers false for (nothing of them left to draw).
    template <class Cut> void clipFrom(std::size_t first, Cut cut) {
        std::size_t kept = first;
        for (std::size_t i = first; i < commands_.size(); ++i)
            if (cut(commands_[i])) {
                if (kept != i) std::swap(commands_[kept], commands_[i]);
                ++kept;
            }
        dropFrom(kept);
    }
    /// A hash of everything that affects the picture.
    std::uint64_t fingerprint() const;

private:
    void dropFrom(std::size_t n);

    std::vector<DrawCommand> commands_;
    std::vector<std::vector<Vertex>> spare_; // storage of commands cleared or dropped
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
/// Whether an opaque quad of the list covers all the renderer draws on, so that
/// nothing under it shows (a clear before it included).
bool hidesAll(SDL_Renderer* renderer, const DrawList& list);

} // namespace engine::ui
