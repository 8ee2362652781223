#pragma once
// Screenshots a run wrote, read back to check what a child sees: pixels that change
// inside an area, and how well a text stands out from what is behind it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2e {

using Rgb = std::array<std::uint8_t, 3>;

/// An area of a picture in pixels, origin top-left, x1 and y1 excluded.
struct Area {
    int x0, y0, x1, y1;
};

struct Screenshot {
    int w = 0, h = 0;
    std::vector<Rgb> pixels; // row by row

    const Rgb& at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    /// The part of `a` that lies on the picture.
    Area clip(Area a) const {
        return {std::max(a.x0, 0), std::max(a.y0, 0), std::min(a.x1, w), std::min(a.y1, h)};
    }
};

/// The PNG at `path`; an empty screenshot (w = 0) when it cannot be read.
inline Screenshot readScreenshot(const std::string& path) {
    Screenshot shot;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgb) return shot;
    shot.w = rgb->w;
    shot.h = rgb->h;
    shot.pixels.resize(std::size_t(rgb->w) * std::size_t(rgb->h));
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x)
            shot.pixels[std::size_t(y) * std::size_t(rgb->w) + std::size_t(x)] = {row[3 * x], row[3 * x + 1],
                                                                                  row[3 * x + 2]};
    }
    SDL_FreeSurface(rgb);
    return shot;
}

/// How many pixels of `area` differ between two pictures of one size.
inline long differingPixels(const Screenshot& a, const Screenshot& b, Area area) {
    if (a.w != b.w || a.h != b.h) return -1;
    area = a.clip(area);
    long n = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

/// Relative luminance of a colour (sRGB), as the WCAG contrast ratio uses it.
inline double luminance(const Rgb& c) {
    auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

/// The WCAG contrast ratio of two colours, 1 to 21.
inline double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// What a text in `area` shows against: the colour most pixels of the area have.
inline Rgb commonestColour(const Screenshot& shot, Area area) {
    area = shot.clip(area);
    std::map<Rgb, long> counts;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            ++counts[shot.at(x, y)];
    Rgb best{};
    long most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) best = colour, most = n;
    return best;
}

/// The contrast of a text in `area` with what is behind it: between the commonest
/// colour and the pixel that stands out most from it (the ink in the middle of a
/// stroke; the edges are blended and stand out less).
inline double textContrast(const Screenshot& shot, Area area) {
    const Rgb back = commonestColour(shot, area);
    area = shot.clip(area);
    double best = 1;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            best = std::max(best, contrastRatio(back, shot.at(x, y)));
    return best;
}

} // namespace e2e
