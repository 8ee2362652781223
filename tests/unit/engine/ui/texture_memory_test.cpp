// Textures decoded from bytes in memory (a bundle's pictures): the pixels as the
// picture holds them, and none with a reason for bytes that are no picture.
#include <gtest/gtest.h>

#include "engine/ui/Texture.h"
#include "unit/engine/app/ZipWriter.h"

using namespace engine::ui;

namespace {

TEST(TextureMemoryTest, APictureInMemoryDecodesToItsSizeAndPixels) {
    const auto bytes = ziptest::png(5, 3, 0x11223344u);
    std::string why;
    auto t = Texture::fromMemory(bytes.data(), bytes.size(), why);
    ASSERT_TRUE(t) << why;
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 3);
    SDL_Surface* s = t->surface();
    ASSERT_TRUE(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + 2 * s->pitch + 4 * 4), s->format,
                &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{0x11, 0x22, 0x33, 0x44}));
}

TEST(TextureMemoryTest, BytesThatAreNoPictureGiveNoneAndSayWhy) {
    const auto png = ziptest::png(4, 4);
    const ziptest::Bytes cases[] = {
        ziptest::bytesOf("no picture"),
        ziptest::Bytes(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)),
        {},
    };
    for (const auto& bytes : cases) {
        std::string why;
        EXPECT_FALSE(Texture::fromMemory(bytes.data(), bytes.size(), why)) << bytes.size() << " bytes";
        EXPECT_FALSE(why.empty());
    }
}

} // namespace
