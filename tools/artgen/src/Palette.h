#pragma once
// The one palette of the toy. Every sprite takes its colours from here so the
// car, the options and the title read as one set.
#include <cstdint>

namespace art {

struct Rgba {
    double r, g, b, a = 1.0;
    Rgba with_alpha(double na) const { return {r, g, b, na}; }
    Rgba mix(const Rgba& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
};

constexpr Rgba hex(std::uint32_t v, double a = 1.0) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, a};
}

namespace pal {
constexpr Rgba ink = hex(0x2b3a55); // outlines and dark labels
constexpr Rgba cream = hex(0xfff8ec);
constexpr Rgba white = hex(0xffffff);
constexpr Rgba coral = hex(0xff6b6b);
constexpr Rgba orange = hex(0xffa94d);
constexpr Rgba amber = hex(0xff9f1c);
constexpr Rgba yellow = hex(0xffd43b);
constexpr Rgba green = hex(0x51cf66);
constexpr Rgba mint = hex(0x63e6be);
constexpr Rgba sky = hex(0x74c0fc);
constexpr Rgba blue = hex(0x4d96ff);
constexpr Rgba navy = hex(0x1b2444);
constexpr Rgba purple = hex(0xb197fc);
constexpr Rgba pink = hex(0xf783ac);
constexpr Rgba candy = hex(0xffc2d9);
constexpr Rgba wood = hex(0xd29a62);
constexpr Rgba wood_dark = hex(0x8d5b3a);
constexpr Rgba metal_light = hex(0xeef2f6);
constexpr Rgba metal = hex(0xb4bfcc);
constexpr Rgba metal_dark = hex(0x6c7a89);
constexpr Rgba neon_cyan = hex(0x3bf0ff);
constexpr Rgba neon_pink = hex(0xff5cc8);
constexpr Rgba glow_bg = hex(0x1b1f3b);
constexpr Rgba soil = hex(0x9c6b45);
constexpr Rgba grass = hex(0x69db7c);
} // namespace pal

} // namespace art
