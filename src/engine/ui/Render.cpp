// Drawing a DrawList with an SDL renderer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Texture.h"

namespace engine::ui {
namespace {
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
} // namespace

void render(SDL_Renderer* renderer, const DrawList& list) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> buffer;
    for (const DrawCommand& c : list.commands()) {
        SDL_Texture* tex = c.texture ? c.texture->gpu(renderer) : nullptr;
        if (c.texture && !tex) continue; // empty or failed texture: nothing to show
        const SDL_Color col{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
        buffer.clear();
        for (const Vertex& v : c.vertices)
            buffer.push_back({{v.pos.x, v.pos.y}, col, {v.uv.x, v.uv.y}});
        SDL_RenderGeometry(renderer, tex, buffer.data(), int(buffer.size()), nullptr, 0);
    }
}

} // namespace engine::ui
