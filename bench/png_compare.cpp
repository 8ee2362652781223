// Two pictures compared pixel by pixel (colour channels; alpha left out, as the
// program's screenshots have none): how many pixels differ and by how much at most.
//   png_compare A.png B.png
// Prints "pixels: N of M differ, largest channel difference D"; exit status 0 when
// none differ, 1 when some do, 2 when a picture cannot be read or the sizes differ.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PixelDiff.h"

namespace {
SDL_Surface* load(const char* file) {
    SDL_Surface* s = IMG_Load(file);
    SDL_Surface* rgb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!rgb) std::fprintf(stderr, "png_compare: cannot read %s: %s\n", file, IMG_GetError());
    return rgb;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_compare A.png B.png\n");
        return 2;
    }
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    int status = 2;
    if (a && b && a->w == b->w && a->h == b->h) {
        const PixelDiff diff = comparePixels(a, b, 0);
        std::printf("pixels: %ld of %d differ, largest channel difference %d\n", diff.over, a->w * a->h,
                    diff.largest);
        status = diff.over == 0 ? 0 : 1;
    } else if (a && b) {
        std::fprintf(stderr, "png_compare: %dx%d against %dx%d\n", a->w, a->h, b->w, b->h);
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return status;
}
