#pragma once
// Whether rectangles drawn later cover one drawn before, together: the renderer leaves
// out what later opaque rectangles hide, and a picture's walls hide the fill under
// them only together. Plain SDL, so that a bare SDL program can cull alike.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::ui {

/// Whether the rectangles of `over` together cover every pixel of `r`. What is left of
/// `r` as each is taken away is kept in at most 16 rectangles; a rest that would need
/// more counts as not covered (the caller draws it).
inline bool coveredBy(const SDL_Rect& r, const std::vector<SDL_Rect>& over) {
    constexpr std::size_t kMostLeft = 16;
    SDL_Rect left[kMostLeft], next[kMostLeft];
    std::size_t n = 0;
    if (r.w > 0 && r.h > 0) left[n++] = r;
    for (const SDL_Rect& o : over) {
        std::size_t m = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const SDL_Rect& a = left[k];
            const int x0 = std::max(a.x, o.x), y0 = std::max(a.y, o.y);
            const int x1 = std::min(a.x + a.w, o.x + o.w), y1 = std::min(a.y + a.h, o.y + o.h);
            const bool meets = x0 < x1 && y0 < y1;
            const SDL_Rect cut{x0, y0, x1 - x0, y1 - y0};
            // All of `a`, or its parts above, below, left and right of what `o` takes.
            const SDL_Rect parts[] = {meets ? SDL_Rect{a.x, a.y, a.w, cut.y - a.y} : a,
                                      {a.x, cut.y + cut.h, a.w, a.y + a.h - cut.y - cut.h},
                                      {a.x, cut.y, cut.x - a.x, cut.h},
                                      {cut.x + cut.w, cut.y, a.x + a.w - cut.x - cut.w, cut.h}};
            for (std::size_t p = 0; p < (meets ? 4 : 1); ++p) {
                if (parts[p].w <= 0 || parts[p].h <= 0) continue;
                if (m == kMostLeft) return false;
                next[m++] = parts[p];
            }
        }
        if (m == 0) return true;
        std::copy(next, next + m, left);
        n = m;
    }
    return n == 0;
}

} // namespace engine::ui
