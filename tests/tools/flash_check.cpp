// Flashes in a clip of screenshots, by WCAG 2.3.1's general and red flash thresholds
// (tests/tools/FlashAnalysis.h):
//   flash_check [--fps N] [--distance-cm D] [--screen-height-cm H] FRAME.png...
// The frames are taken in the order given, N a second (60). The 10-degree field is
// worked out for the frames as shown on a screen H cm high (the picture's height
// filling it) seen from D cm: by default a 10-inch tablet held sideways (13.5 cm
// high) 30 cm from a small child's eyes, closer than the 50 cm or so of an adult at
// a laptop, so the field is smaller and the check stricter. At 640 pixels high the
// field is 249 pixels a side. Prints the worst second of each kind and exits 1 when
// either flashes more than 3 times in it.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FlashAnalysis.h"

namespace {

bool readFrame(const char* path, flashes::Frame& frame) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return false;
    frame.width = rgb->w, frame.height = rgb->h;
    frame.rgb.resize(std::size_t(rgb->w) * rgb->h * 3);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + std::size_t(y) * rgb->pitch;
        std::copy(row, row + std::size_t(rgb->w) * 3, frame.rgb.begin() + std::size_t(y) * rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return true;
}

void print(const char* kind, const flashes::Worst& w) {
    std::printf("%s %.1f flashes/s (worst second ending at %.2f s, field at %d,%d)\n", kind,
                w.flashesPerSecond, w.at, w.x, w.y);
}

} // namespace

int main(int argc, char** argv) {
    double fps = 60, distance = 30, screenHeight = 13.5;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        double* value = a == "--fps"                ? &fps
                        : a == "--distance-cm"      ? &distance
                        : a == "--screen-height-cm" ? &screenHeight
                                                    : nullptr;
        if (value && i + 1 < argc) {
            *value = std::atof(argv[++i]);
        } else if (!value && a.rfind("--", 0) != 0) {
            files.push_back(argv[i]);
        } else {
            files.clear();
            break;
        }
    }
    if (files.empty() || fps <= 0 || distance <= 0 || screenHeight <= 0) {
        std::fprintf(stderr, "usage: %s [--fps N] [--distance-cm D] [--screen-height-cm H] FRAME.png...\n",
                     argv[0]);
        return 2;
    }
    const double kPi = 3.14159265358979323846;
    const double fieldCm = 2 * distance * std::tan(5 * kPi / 180);
    flashes::Frame frame;
    std::unique_ptr<flashes::Analysis> analysis;
    for (const char* file : files) {
        if (!readFrame(file, frame)) {
            std::fprintf(stderr, "%s: cannot read the picture: %s\n", file, IMG_GetError());
            return 2;
        }
        if (!analysis) {
            const int field = int(std::lround(frame.height * fieldCm / screenHeight));
            std::printf("%zu frames at %g a second; a 10-degree field is %d pixels a side\n", files.size(),
                        fps, field);
            analysis = std::make_unique<flashes::Analysis>(flashes::Settings{fps, field, 0.1});
        }
        if (!analysis->add(frame)) {
            std::fprintf(stderr, "%s: not the size of the first frame\n", file);
            return 2;
        }
    }
    const flashes::Result r = analysis->result();
    print("general", r.general);
    print("red", r.red);
    std::printf("%s\n", r.passes() ? "pass" : "FAIL: more than 3 flashes in a second");
    return r.passes() ? 0 : 1;
}
