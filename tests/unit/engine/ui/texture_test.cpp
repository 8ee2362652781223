// Copies of a part of a texture's pixels: what lies on the source is copied exactly,
// and nothing off it is ever read.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ui/Texture.h"

namespace engine::ui {
namespace {

constexpr int kW = 8, kH = 4;

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

// Every pixel says where it is: x + 16 y.
std::shared_ptr<Texture> numbered() {
    auto t = Texture::create(kW, kH);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) =
                Uint32(x + 16 * y);
    return t;
}

TEST(Texture, ACopiedPartHoldsThePixelsOnTheSourceAndSaysWhenItWasClipped) {
    struct Case {
        int x, y, w, h;
        int outW, outH;
        bool clipped;
        Uint32 firstPixel;
    };
    const auto source = numbered();
    for (const Case& c : {Case{2, 1, 3, 2, 3, 2, false, 2 + 16},
                          {0, 0, kW, kH, kW, kH, false, 0},
                          {6, 2, 5, 5, 2, 2, true, 6 + 32}, // past the right and bottom edges
                          {-2, -1, 5, 3, 3, 2, true, 0},    // from above and left of the corner
                          {kW, 0, 2, 2, 0, 2, true, 0},     // wholly off to the right
                          {3, 1, 0, 0, 0, 0, false, 0}}) {  // nothing asked for
        bool clipped = !c.clipped;
        auto part = source->copyPart(c.x, c.y, c.w, c.h, &clipped);
        ASSERT_TRUE(part) << c.x << "," << c.y;
        EXPECT_EQ(part->width(), c.outW) << c.x << "," << c.y;
        EXPECT_EQ(part->height(), c.outH) << c.x << "," << c.y;
        EXPECT_EQ(clipped, c.clipped) << c.x << "," << c.y;
        if (c.outW > 0 && c.outH > 0) {
            EXPECT_EQ(pixelAt(part->surface(), 0, 0), c.firstPixel) << c.x << "," << c.y;
            EXPECT_EQ(pixelAt(part->surface(), c.outW - 1, c.outH - 1),
                      c.firstPixel + Uint32(c.outW - 1 + 16 * (c.outH - 1)))
                << c.x << "," << c.y;
        }
    }
    EXPECT_FALSE(Texture(nullptr).copyPart(0, 0, 1, 1)) << "no pixels, no copy";
}

} // namespace
} // namespace engine::ui
