#pragma once
// Two pictures of one size compared pixel by pixel on their colour channels (alpha
// left out: screenshots have none), both in SDL_PIXELFORMAT_RGB888.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

struct PixelDiff {
    long over = 0;   ///< pixels whose largest channel difference is above the threshold
    int largest = 0; ///< the largest channel difference of any pixel
};

/// With `marks` (of the same size and format), also draws where they part: `a` dimmed
/// to grey, every pixel above the threshold in red.
inline PixelDiff comparePixels(const SDL_Surface* a, const SDL_Surface* b, int threshold,
                               SDL_Surface* marks = nullptr) {
    PixelDiff diff;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        auto* mark = marks ? reinterpret_cast<Uint32*>(static_cast<Uint8*>(marks->pixels) + y * marks->pitch)
                           : nullptr;
        for (int x = 0; x < a->w * 4; x += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(int(pa[x + k]) - int(pb[x + k])));
            diff.over += d > threshold;
            diff.largest = std::max(diff.largest, d);
            if (mark) {
                const Uint32 grey = Uint32(pa[x] + pa[x + 1] + pa[x + 2]) / 9;
                mark[x / 4] = d > threshold ? 0xff0000u : grey << 16 | grey << 8 | grey;
            }
        }
    }
    return diff;
}
