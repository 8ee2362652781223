// Textures made from files: size without decoding, pixels decoded ahead, released
// once the resident renderer holds them, and recovered from the file afterwards.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Texture.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;
using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

// Width and height differ, so swapped axes would be noticed.
constexpr int kW = 24, kH = 10;

// SDL_FOURCC puts its first argument in the lowest byte, which on a little-endian machine gives
// red, green, blue, alpha in memory, as in RGBA32. Pixel (7, 3) is 70, 60, 10, 255. Within 24 by
// 10 nothing wraps (at most 230 and 180), so no two pixels are equal.
Uint32 patternAt(int x, int y) { return SDL_FOURCC(Uint8(x * 10), Uint8(y * 20), Uint8(x + y), 255); }

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

// Sets up a small page with a known pattern, a software renderer registered as the resident one,
// and a list of the errors logged, so tests can check pixels, memory held and complaints together.
class TextureFileTest : public ProcessFixture {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/texture-file-XXXXXX";
        dir = mkdtemp(tmpl);
        log::setStderrEnabled(false);
        // Keeps errors only; lesser messages do not affect the counts in the tests.
        log::addListener([this](LogLevel level, const std::string& m) {
            if (level == LogLevel::Error) errors.push_back(m);
        });
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) =
                    patternAt(x, y);
        IMG_SavePNG(s, path().c_str());
        SDL_FreeSurface(s);
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        Texture::setResidentRenderer(renderer);
    }
    void TearDown() override {
        // Comes before the renderer is destroyed, because SDL destroys a renderer's textures along
        // with it and no Texture may go on using them.
        Texture::forgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        resetProcess();
        fs::remove_all(dir);
    }
    std::string path(const std::string& name = "page.png") const { return (dir / name).string(); }
    std::shared_ptr<Texture> open(const std::string& name = "page.png") {
        std::string why;
        auto t = Texture::fromFile(path(name), why);
        EXPECT_TRUE(why.empty()) << why;
        return t;
    }
    // Draws the whole texture 1:1 with `r` into its target and reads a pixel back.
    static bool drawsPattern(SDL_Renderer* r, SDL_Surface* into, Texture& t) {
        SDL_Texture* gpu = t.gpu(r);
        if (!gpu) return false;
        // Without blending the alpha byte is copied as well, so the pixels can be compared whole
        // with the pattern.
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
        // Two null rectangles stretch the whole texture over the whole target; as both are 24 by
        // 10 here, nothing is scaled.
        SDL_RenderCopy(r, gpu, nullptr, nullptr);
        SDL_RenderPresent(r);
        return pixelAt(into, 7, 3) == patternAt(7, 3) &&
               pixelAt(into, kW - 1, kH - 1) == patternAt(kW - 1, kH - 1);
    }
    // One decoded page: 24 * 10 * 4 = 960 bytes.
    static constexpr std::size_t kBytes = std::size_t(kW) * kH * 4;

    fs::path dir;
    std::vector<std::string> errors;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureFileTest, KnowsItsSizeBeforeDecodingAndDecodesOnFirstNeed) {
    // The counter is shared by the process, so tests compare with its value at the start and not
    // with zero.
    const std::size_t before = decoded::bytes();
    auto t = open();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), kW);
    EXPECT_EQ(t->height(), kH);
    EXPECT_EQ(decoded::bytes(), before);
    ASSERT_NE(t->surface(), nullptr);
    EXPECT_EQ(pixelAt(t->surface(), 5, 2), patternAt(5, 2));
    EXPECT_EQ(decoded::bytes() - before, kBytes);
    t.reset();
    EXPECT_EQ(decoded::bytes(), before);
}

TEST_F(TextureFileTest, PixelsLeaveMemoryOnceTheResidentRendererHasThemAndComeBackFromTheFile) {
    const std::size_t before = decoded::bytes();
    auto t = open();
    ASSERT_TRUE(drawsPattern(renderer, target, *t));
    EXPECT_EQ(decoded::bytes(), before); // only the renderer holds them now
    // The second draw needs no pixels in memory, since the renderer's copy is still there.
    EXPECT_TRUE(drawsPattern(renderer, target, *t));

    // A copy of a piece, or a renderer of its own (a screenshot), reads the file again.
    ASSERT_NE(t->surface(), nullptr);
    EXPECT_EQ(pixelAt(t->surface(), 11, 9), patternAt(11, 9));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(shot);
    // From here on there is no resident renderer, so the next one counts as a passing guest and
    // the page keeps its pixels after drawing.
    Texture::forgetRenderer(renderer);
    EXPECT_TRUE(drawsPattern(other, shot, *t));
    EXPECT_EQ(decoded::bytes() - before, kBytes); // kept: that renderer is short-lived
    Texture::forgetRenderer(other);
    SDL_DestroyRenderer(other);
    SDL_FreeSurface(shot);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextureFileTest, APageDecodedAheadGoesToTheResidentRendererAndIsLetGo) {
    const std::size_t before = decoded::bytes();
    auto t = open();
    // A second texture on the same file that is not asked to decode. It shows that work is done
    // per texture: the count grows by 960 bytes and not by 1920.
    auto untouched = open("page.png");
    t->decodeAhead();
    // Decoding runs in the background, so the count is certain only once the worker has nothing
    // left.
    background::waitIdle();
    EXPECT_EQ(decoded::bytes() - before, kBytes);
    // True says that something was handed to the renderer; the later call finds nothing waiting
    // and returns false.
    EXPECT_TRUE(Texture::uploadDecoded());
    EXPECT_EQ(decoded::bytes(), before);
    EXPECT_TRUE(drawsPattern(renderer, target, *t));
    EXPECT_EQ(decoded::bytes(), before);    // drawn from the renderer's copy
    EXPECT_FALSE(Texture::uploadDecoded()); // the other page was not decoded ahead
    EXPECT_EQ(decoded::bytes(), before);
}

TEST_F(TextureFileTest, StoppingTheWorkerMidDecodeLeavesThePageWhole) {
    // Big and noisy, so that its decode is still running when the stop comes.
    const int side = 1024;
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    Uint32 state = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(noise->pixels) + y * noise->pitch + x * 4) = state;
        }
    IMG_SavePNG(noise, path("noise.png").c_str());
    auto t = open("noise.png");
    t->decodeAhead();
    // Gives the worker a moment to begin. The checks below hold wherever the stop falls, even if
    // the decode has not begun or is already done.
    SDL_Delay(3);
    background::stop();
    EXPECT_EQ(background::pending(), 0u);
    ASSERT_NE(t->surface(), nullptr);
    // noise is kept until here as the reference; a page left half decoded would differ at this low
    // row.
    EXPECT_EQ(pixelAt(t->surface(), 700, 900), pixelAt(noise, 700, 900));
    EXPECT_TRUE(errors.empty());
    SDL_FreeSurface(noise);
}

TEST_F(TextureFileTest, ABadFileIsRefusedOrDrawsNothingWithOneLine) {
    std::string why;
    EXPECT_FALSE(Texture::fromFile(path("absent.png"), why));
    EXPECT_FALSE(why.empty());

    // A good header over damaged data is found out only when decoded.
    std::ifstream in(path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4),
    // so 40 bytes keep the size readable and break off 7 bytes into the next chunk.
    std::ofstream(path("cut.png"), std::ios::binary) << bytes.substr(0, 40);
    auto cut = open("cut.png");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), kW);
    EXPECT_EQ(cut->gpu(renderer), nullptr);
    EXPECT_EQ(cut->surface(), nullptr);
    // Both gpu() and surface() needed the pixels and failed, yet only one error is logged, so a
    // page drawn on each frame does not fill the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cut.png"), std::string::npos);
}

} // namespace
