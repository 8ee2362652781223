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

inline PixelDiff comparePixels(const SDL_Surface* a, const SDL_Surface* b, int threshold) {
    PixelDiff diff;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(int(pa[x + k]) - int(pb[x + k])));
            diff.over += d > threshold;
            diff.largest = std::max(diff.largest, d);
        }
    }
    return diff;
}
