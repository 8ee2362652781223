// PNG pictures through libpng: the same pixels as SDL_image for every kind of PNG,
// each fault named without a word on stderr, and a stop honoured at once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/ui/PngDecode.h"

using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

// Gives each test a fresh directory of its own, made in SetUp and removed with all its contents in
// TearDown, so tests can reuse file names without meeting one another's leftovers.
class PngDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/png-decode-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Noise, so that the file is large and every pixel counts.
    std::string save(const std::string& name, Uint32 format, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
        // A fixed seed gives the same picture on each run, so a failure can be repeated.
        Uint32 state = 2024;
        // Runs over the pitch and not over w, which fills all bytes of a row whatever the number
        // of bytes per pixel, padding included.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < s->pitch; ++x) {
                // A linear congruential step modulo 2^32. Multiplier and increment are both odd,
                // so the lowest bit merely alternates; that is why the next line takes the top
                // eight bits.
                state = state * 1664525u + 1013904223u;
                static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(state >> 24);
            }
        if (s->format->palette)
            for (int i = 0; i < 256; ++i)
                s->format->palette->colors[i] = {Uint8(i), Uint8(255 - i), Uint8(i / 2), 255};
        // An EXPECT, since gtest's ASSERT macros can only return from void functions. After a
        // failed save the path is still returned and the caller's decode fails in turn.
        EXPECT_EQ(IMG_SavePNG(s, path(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path(name);
    }
    // The stop question for decodes that should run to their end.
    static bool never() { return false; }

    fs::path dir;
};

// Compares row by row because the two pitches may differ, and only w * 4 bytes of each, so padding
// does not count. It needs four-byte pixels. Callers pass an RGBA32 surface as b, so the format
// check also demands that a decoded picture be RGBA32.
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
        // 301 pixels of three bytes make 903 bytes, no multiple of four, so mixing up row length
        // and pitch would shift the rows. The second format overwrites the first one's file.
        const std::string file = save("page.png", format, 301, 77);
        SurfacePtr ours;
        ASSERT_EQ(decodePng(file, never, ours), PngDecodeResult::Decoded) << SDL_GetPixelFormatName(format);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        // IMG_Load picks a format to suit the file, so its result is brought to RGBA32 before
        // bytes are compared.
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_TRUE(samePixels(ours.get(), theirs)) << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(theirs);
    }
}

// A PNG of any colour type, depth and interlacing, written with libpng itself (SDL_image
// writes 8-bit RGB, RGBA and palettes only); the samples are noise.
void writeKind(const std::string& file, int colour, int depth, bool interlaced, bool transparent) {
    // Neither side is a multiple of eight, so packed rows and interlace blocks end part full: 37
    // one-bit pixels take 5 bytes, with 5 bits used in the last.
    const int w = 37, h = 23;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // A failure here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, depth, colour, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {png_byte(i), png_byte(255 - i), png_byte(i / 3)};
    // The product wraps at 256, which spreads the alphas over the range: entry 36 gets 252 and
    // entry 37 gets 259 - 256 = 3.
    png_byte alphas[256];
    for (int i = 0; i < 256; ++i)
        alphas[i] = png_byte(i * 7);
    // libpng refuses a palette larger than the depth can index, hence 16 entries at 4 bits and 256
    // at 8.
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 1 << depth);
    png_color_16 key{};
    key.gray = 1; // a grey that the noise holds somewhere
    key.red = 3, key.green = 5, key.blue = 7;
    // Transparency takes two forms in a PNG: a palette has an alpha for each entry, while grey and
    // RGB pictures have no such list (count 0) and name one colour that is wholly transparent, the
    // key.
    if (transparent) png_set_tRNS(png, info, alphas, colour == PNG_COLOR_TYPE_PALETTE ? 1 << depth : 0, &key);
    png_write_info(png, info);
    // Depends on the colour type and depth set in the header: 5 bytes for 1-bit grey, 37 * 8 = 296
    // for 16-bit RGBA.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> rows(rowBytes * h);
    Uint32 state = 99;
    for (auto& b : rows) {
        state = state * 1664525u + 1013904223u;
        b = png_byte(state >> 24);
    }
    // In an 8-bit grey picture these bytes are the first three pixels, all equal to key.gray, so
    // at least three pixels are keyed whatever the noise holds.
    if (transparent && colour != PNG_COLOR_TYPE_PALETTE) rows[0] = rows[1] = rows[2] = 1; // the key, surely
    std::vector<png_bytep> pointers(h);
    for (int y = 0; y < h; ++y)
        pointers[y] = rows.data() + rowBytes * y;
    // png_write_image makes the seven Adam7 passes itself, so the same row pointers serve
    // interlaced and plain pictures.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

TEST_F(PngDecodeTest, ReadsEveryKindOfPngIntoTheSamePixelsAsSdlImage) {
    struct Kind {
        const char* what;
        int colour, depth;
        bool interlaced, transparent;
    };
    const Kind kinds[] = {
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4, false, false},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4, false, false},
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGBA, 16, false, false},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGBA, 8, true, false},
        {"palette interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, false},
    };
    // Each kind is decoded twice, from the file and from its bytes in memory, and both results are
    // held against SDL_image's reading of the same file.
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const std::string file = path("kind.png");
        writeKind(file, k.colour, k.depth, k.interlaced, k.transparent);
        SurfacePtr ours;
        ASSERT_EQ(decodePng(file, never, ours), PngDecodeResult::Decoded);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_TRUE(loaded) << IMG_GetError();
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_TRUE(samePixels(ours.get(), theirs));
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SurfacePtr fromBytes;
        ASSERT_EQ(decodePngBytes(bytes.data(), bytes.size(), fromBytes), PngDecodeResult::Decoded);
        EXPECT_TRUE(samePixels(fromBytes.get(), theirs));
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(theirs);
    }
}

// SDL_image read these with wrong colours; the transparent grey is what must vanish.
TEST_F(PngDecodeTest, AGreyPictureWithATransparentGreyLosesThatGreyOnly) {
    const std::string file = path("grey.png");
    writeKind(file, PNG_COLOR_TYPE_GRAY, 8, false, true); // grey 1 is transparent
    SurfacePtr ours;
    ASSERT_EQ(decodePng(file, never, ours), PngDecodeResult::Decoded);
    int keyed = 0;
    // Walks the picture as one run of w * h pixels, which counts on rows of w * 4 bytes with
    // nothing between them.
    for (int i = 0; i < ours->w * ours->h; ++i) {
        const Uint8* p = static_cast<const Uint8*>(ours->pixels) + 4 * i;
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << i;
        // Alpha must be exactly 0 where the grey is 1 and 255 elsewhere, so a neighbouring grey
        // such as 2 stays opaque.
        EXPECT_EQ(p[3], p[0] == 1 ? 0 : 255) << i;
        keyed += p[0] == 1;
    }
    // Without this the loop would also pass on a picture in which the key had been lost.
    EXPECT_GT(keyed, 0);
}

TEST_F(PngDecodeTest, AScreenshotWrittenReadsBackAsTheSamePixels) {
    const std::string file = save("noise.png", SDL_PIXELFORMAT_RGB888, 53, 31);
    SDL_Surface* source = IMG_Load(file.c_str());
    ASSERT_TRUE(source);
    std::string why;
    ASSERT_TRUE(writePng(source, path("written.png"), why)) << why;
    SDL_Surface* back = IMG_Load(path("written.png").c_str());
    ASSERT_TRUE(back);
    SDL_Surface* a = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_TRUE(samePixels(a, b));
    // The folder does not exist, so the file cannot be opened; the call must return false and
    // leave a reason in why.
    EXPECT_FALSE(writePng(source, path("no/such/folder.png"), why));
    EXPECT_FALSE(why.empty());
    for (SDL_Surface* s : {source, back, a, b})
        SDL_FreeSurface(s);
}

TEST_F(PngDecodeTest, ADamagedOrMissingFileIsNamedWithoutAWord) {
    const std::string whole = save("whole.png", SDL_PIXELFORMAT_RGBA32, 64, 64);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half the file keeps its signature and header, so the fault only shows once the pixel data
    // runs out.
    std::ofstream(path("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string flipped = bytes;
    // Turns all eight bits of one byte. PNG chunks carry checksums, so a single changed byte is
    // enough to be noticed.
    flipped[bytes.size() / 2] = char(~flipped[bytes.size() / 2]);
    std::ofstream(path("flipped.png"), std::ios::binary) << flipped;
    std::ofstream(path("text.png"), std::ios::binary) << "not a picture at all";

    for (const char* name : {"cut.png", "flipped.png", "text.png", "absent.png"}) {
        testing::internal::CaptureStderr();
        // Starts with a surface in place, so the null check below proves that a failed decode
        // clears what the caller passed in.
        SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
        std::string why;
        EXPECT_EQ(decodePng(path(name), never, out, &why), PngDecodeResult::NotTaken) << name;
        EXPECT_EQ(out, nullptr) << name;
        EXPECT_FALSE(why.empty()) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
    }
}

TEST_F(PngDecodeTest, GivesUpAtTheNextPieceOnceAskedAndSaysNothing) {
    const std::string file = save("big.png", SDL_PIXELFORMAT_RGBA32, 512, 512); // about 1 MB of noise
    int asked = 0;
    testing::internal::CaptureStderr();
    SurfacePtr out;
    // The first two questions are answered no and the third yes. A final count of exactly 3 shows
    // both that decoding asks as it goes and that it does not ask again after a yes.
    EXPECT_EQ(decodePng(
                  file, [&] { return ++asked > 2; }, out),
              PngDecodeResult::GaveUp);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
