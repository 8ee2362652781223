// The background decode of atlas pages: the same pixels as SDL_image for the formats
// it reads, everything else and every fault left to SDL_image, and a stop honoured
// at once without a word on stderr.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ui/PngDecode.h"

using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

class PngDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/png-decode-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Noise, so that the file is large and every pixel counts.
    std::string save(const std::string& name, Uint32 format, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
        Uint32 state = 2024;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < s->pitch; ++x) {
                state = state * 1664525u + 1013904223u;
                static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(state >> 24);
            }
        if (s->format->palette)
            for (int i = 0; i < 256; ++i)
                s->format->palette->colors[i] = {Uint8(i), Uint8(255 - i), Uint8(i / 2), 255};
        EXPECT_EQ(IMG_SavePNG(s, path(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path(name);
    }
    static bool never() { return false; }

    fs::path dir;
};

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(PngDecodeTest, ReadsRgbaAndRgbPagesIntoTheSamePixelsAsSdlImage) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24}) {
        const std::string file = save("page.png", format, 301, 77);
        SurfacePtr ours;
        ASSERT_EQ(decodePng(file, never, ours), PngDecodeResult::Decoded) << SDL_GetPixelFormatName(format);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_TRUE(samePixels(ours.get(), theirs)) << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(theirs);
    }
}

TEST_F(PngDecodeTest, LeavesOtherFormatsAndDamagedFilesToSdlImageWithoutAWord) {
    const std::string whole = save("whole.png", SDL_PIXELFORMAT_RGBA32, 64, 64);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(path("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string flipped = bytes;
    flipped[bytes.size() / 2] = char(~flipped[bytes.size() / 2]);
    std::ofstream(path("flipped.png"), std::ios::binary) << flipped;
    const std::string palette = save("palette.png", SDL_PIXELFORMAT_INDEX8, 40, 30);
    char header[26] = {};
    std::ifstream(palette, std::ios::binary).read(header, sizeof header);
    ASSERT_EQ(header[25], 3) << "not written as a palette image";

    for (const char* name : {"cut.png", "flipped.png", "palette.png", "absent.png"}) {
        testing::internal::CaptureStderr();
        SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
        EXPECT_EQ(decodePng(path(name), never, out), PngDecodeResult::NotTaken) << name;
        EXPECT_EQ(out, nullptr) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
    }
}

TEST_F(PngDecodeTest, GivesUpAtTheNextPieceOnceAskedAndSaysNothing) {
    const std::string file = save("big.png", SDL_PIXELFORMAT_RGBA32, 512, 512); // about 1 MB of noise
    int asked = 0;
    testing::internal::CaptureStderr();
    SurfacePtr out;
    EXPECT_EQ(decodePng(
                  file, [&] { return ++asked > 2; }, out),
              PngDecodeResult::GaveUp);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
