// Drawing a DrawList with an SDL renderer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Texture.h"

namespace engine::ui {
namespace {
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Every corner of the command on one of two columns and one of two rows.
bool upright(const std::vector<Vertex>& vs) {
    if (vs.empty()) return false;
    const Vec2 a = vs[0].pos;
    float x2 = a.x, y2 = a.y;
    for (const Vertex& v : vs) {
        if (v.pos.x != a.x) {
            if (x2 != a.x && v.pos.x != x2) return false;
            x2 = v.pos.x;
        }
        if (v.pos.y != a.y) {
            if (y2 != a.y && v.pos.y != y2) return false;
            y2 = v.pos.y;
        }
    }
    return true;
}

float whole(float v) { return std::floor(v + 0.5f); }
} // namespace

void render(SDL_Renderer* renderer, const DrawList& list) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> buffer;
    for (const DrawCommand& c : list.commands()) {
        SDL_Texture* tex = c.texture ? c.texture->gpu(renderer) : nullptr;
        if (c.texture && !tex) continue; // empty or failed texture: nothing to show
        const SDL_Color col{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        buffer.clear();
        // Upright quads go on whole pixels, each edge rounded on its own. The
        // software renderer blits them with their corner and their size each cut
        // to whole pixels, so at a canvas scale that is not whole two quads that
        // meet on one line could leave a row between them; rounded edges meet.
        const bool snap = upright(c.vertices);
        for (const Vertex& v : c.vertices) {
            const SDL_FPoint p =
                snap ? SDL_FPoint{whole(v.pos.x), whole(v.pos.y)} : SDL_FPoint{v.pos.x, v.pos.y};
            buffer.push_back({p, col, {v.uv.x, v.uv.y}});
        }
        SDL_RenderGeometry(renderer, tex, buffer.data(), int(buffer.size()), nullptr, 0);
    }
}

} // namespace engine::ui
