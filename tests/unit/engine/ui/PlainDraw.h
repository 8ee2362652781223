#pragma once
// The way every list was drawn before the renderer's short cuts: each command blended
// geometry, the corners of upright ones on whole pixels. Tests hold the short cuts' pictures to it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Texture.h"

namespace plain {

// Every vertex on one of two columns and one of two rows.
inline bool upright(const engine::ui::DrawCommand& c) {
    std::vector<float> xs, ys;
    for (const engine::ui::Vertex& v : c.vertices) {
        if (std::find(xs.begin(), xs.end(), v.pos.x) == xs.end()) xs.push_back(v.pos.x);
        if (std::find(ys.begin(), ys.end(), v.pos.y) == ys.end()) ys.push_back(v.pos.y);
    }
    return xs.size() <= 2 && ys.size() <= 2;
}

inline void draw(SDL_Renderer* r, const engine::ui::DrawList& list) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const engine::ui::DrawCommand& c : list.commands()) {
        const bool snap = upright(c);
        std::vector<SDL_Vertex> vs;
        for (const engine::ui::Vertex& v : c.vertices)
            vs.push_back({snap ? SDL_FPoint{std::floor(v.pos.x + 0.5f), std::floor(v.pos.y + 0.5f)}
                               : SDL_FPoint{v.pos.x, v.pos.y},
                          {Uint8(std::lround(c.color.r * 255)), Uint8(std::lround(c.color.g * 255)),
                           Uint8(std::lround(c.color.b * 255)), Uint8(std::lround(c.color.a * 255))},
                          {v.uv.x, v.uv.y}});
        SDL_RenderGeometry(r, c.texture ? c.texture->gpu(r) : nullptr, vs.data(), int(vs.size()), nullptr, 0);
    }
}

/// The largest difference of two RGB pixels in any channel.
inline int channelsApart(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

} // namespace plain
