// The software renderer's short cuts (flat rectangles filled, pages halved once,
// scaled and turned pieces kept, opaque regions copied unblended, hidden quads left
// out) draw the pixels of plain blended geometry, but for the rounding of the fast
// blend their copies get (a few levels); screenshots by the display's renderer keep
// its copies of the pages.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Background.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/Texture.h"
#include "unit/engine/ui/PlainDraw.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kW = 96, kH = 64;
// The halved pages and the pieces are in the order the software renderer blends onto
// its target by a fast path, which rounds differently from the general one by up to
// this many levels.
constexpr int kFastBlendRounding = 4;

// Texels of every colour and alpha, but for an opaque block (32..63, 0..31 by default).
std::shared_ptr<Texture> patterned(int w = 64, int h = 64, SDL_Rect block = {32, 0, 32, 32}) {
    auto t = Texture::create(w, h);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = Uint8(x * 37 + y * 11), p[1] = Uint8(y * 53 + x), p[2] = Uint8((x ^ y) * 29);
            const SDL_Point at{x, y};
            p[3] = SDL_PointInRect(&at, &block) ? 255 : Uint8((x * 7 + y * 13) % 256);
        }
    t->markDirty();
    return t;
}

// Builds a rectangle as two triangles that share the diagonal from top left to bottom right. The
// place is in pixels and the source in texels, turned into fractions of the page: texels 6 to 30
// of a page 64 wide become u 0.09375 to 0.46875.
DrawCommand quad(Texture* t, Color c, SDL_FRect at, SDL_FRect texels, bool mirrored = false) {
    // Without a texture the divisor is 1, so an empty texel rectangle gives zero coordinates and
    // no division by zero.
    const float tw = t ? float(t->width()) : 1, th = t ? float(t->height()) : 1;
    float u0 = texels.x / tw, u1 = (texels.x + texels.w) / tw;
    const float v0 = texels.y / th, v1 = (texels.y + texels.h) / th;
    // Swapping u alone flips the picture left to right and leaves the corners, and so the winding,
    // as they were.
    if (mirrored) std::swap(u0, u1);
    const Vertex tl{{at.x, at.y}, {u0, v0}}, bl{{at.x, at.y + at.h}, {u0, v1}},
        br{{at.x + at.w, at.y + at.h}, {u1, v1}}, tr{{at.x + at.w, at.y}, {u1, v0}};
    DrawCommand d;
    d.texture = t;
    d.color = c;
    d.vertices = {tl, bl, br, tl, br, tr};
    return d;
}

// The quad of `texels` at `at` turned by `degrees` about its centre.
DrawCommand turned(Texture* t, Color c, SDL_FRect at, SDL_FRect texels, float degrees) {
    DrawCommand d = quad(t, c, at, texels);
    const float a = degrees * 3.14159265f / 180, cx = at.x + at.w / 2, cy = at.y + at.h / 2;
    for (Vertex& v : d.vertices) {
        const float x = v.pos.x - cx, y = v.pos.y - cy;
        v.pos = {cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
    }
    return d;
}

// The order of the members matters: the renderer is created from the surface, so target must come
// first, and members are destroyed in reverse, so the renderer goes before the surface it draws
// into.
struct Canvas {
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888)};
    RendererPtr r{SDL_CreateSoftwareRenderer(target.get())};
    // Takes the drawing function as an argument, so that the reference and the tested renderer
    // start from the same black surface and are read back in the same way.
    std::vector<Uint32> picture(void (*draw)(SDL_Renderer*, const DrawList&), const DrawList& list) {
        SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
        SDL_RenderClear(r.get());
        draw(r.get(), list);
        // SDL may queue draw calls; presenting runs them, so the surface can be read only after
        // this.
        SDL_RenderPresent(r.get());
        std::vector<Uint32> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out.push_back(static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x] &
                              0xffffff);
        return out;
    }
};

TEST(SoftwareRenderTest, ShortCutsDrawThePixelsOfPlainBlendedGeometry) {
    auto tex = patterned();
    Texture* t = tex.get();
    // Mostly opaque, with an odd edge: a door's paint.
    auto doorTex = patterned(192, 128, {21, 9, 158, 110});
    Texture* door = doorTex.get();
    const Color white{1, 1, 1, 1}, tint{1, 0.5f, 0.25f, 0.6f};
    const DrawCommand grey = quad(nullptr, {0.5f, 0.5f, 0.5f, 1}, {0, 0, kW, kH}, {});
    struct Case {
        const char* what;
        std::vector<DrawCommand> commands;
        // Turned: the first frame draws triangles, the later ones the piece made of
        // them.
        bool turned = false;
    };
    const std::vector<Case> cases = {
        {"opaque fill over all, then a translucent one",
         {quad(nullptr, {1, 0, 0, 1}, {-10, -5, 120, 80}, {}),
          quad(nullptr, {0, 1, 0, 0.5f}, {10, 10, 30, 20}, {})}},
        {"half size from even texels", {grey, quad(t, white, {10, 6, 32, 32}, {0, 0, 64, 64})}},
        {"half size, tinted and translucent", {grey, quad(t, tint, {41, 3, 12, 20}, {6, 10, 24, 40})}},
        {"half size of an opaque region", {grey, quad(t, white, {2, 2, 16, 16}, {32, 0, 32, 32})}},
        {"stretched", {grey, quad(t, white, {3, 4, 50, 37}, {3, 5, 21, 17})}},
        {"stretched opaque region", {grey, quad(t, white, {0, 0, 70, 60}, {35, 3, 20, 25})}},
        {"stretched past the edge", {grey, quad(t, tint, {60, 30, 70, 60}, {1, 1, 40, 50})}},
        {"between pixels", {grey, quad(t, white, {4.4f, 7.6f, 31.3f, 29.5f}, {8, 8, 40, 40})}},
        {"half size of a mostly opaque region", {grey, quad(door, white, {0, 0, 96, 64}, {0, 0, 192, 128})}},
        {"mirrored", {grey, quad(t, white, {10, 6, 32, 32}, {0, 0, 64, 64}, true)}},
        {"an opaque region and one row beyond", {grey, quad(t, white, {5, 5, 40, 50}, {33, 0, 31, 33})}},
        {"turned", {grey, turned(t, white, {20.3f, 9.6f, 40, 36}, {2, 4, 50, 44}, 33)}, true},
        {"turned and tinted", {grey, turned(t, tint, {30, 8, 24, 30}, {32, 0, 32, 32}, -71)}, true},
        {"under a later opaque one, wholly and in part",
         {grey, quad(t, tint, {20, 10, 20, 20}, {0, 0, 64, 64}),
          quad(t, white, {30, 30, 30, 30}, {1, 1, 40, 50}), quad(nullptr, {0, 0, 1, 1}, {15, 5, 30, 30}, {}),
          quad(t, white, {44, 20, 30, 30}, {32, 0, 32, 32})}},
        {"under later opaque ones together, and where they leave a column",
         {grey, quad(t, tint, {20, 10, 40, 30}, {0, 0, 64, 64}),
          quad(t, white, {50, 20, 30, 30}, {0, 0, 60, 60}), quad(nullptr, {0, 0, 1, 1}, {15, 5, 20, 40}, {}),
          quad(t, white, {35, 5, 30, 40}, {32, 0, 32, 32}), quad(nullptr, {1, 0, 0, 1}, {45, 15, 20, 40}, {}),
          quad(nullptr, {0, 1, 0, 1}, {66, 15, 20, 40}, {})}},
        {"hidden under an opaque quad over all",
         {quad(t, white, {10, 6, 32, 32}, {0, 0, 64, 64}), quad(nullptr, {0, 0, 1, 1}, {0, 0, kW, kH}, {}),
          quad(t, tint, {20, 10, 40, 40}, {32, 0, 32, 32})}},
    };
    Canvas canvas;
    ASSERT_TRUE(canvas.r);
    for (const Case& c : cases) {
        DrawList list;
        for (const DrawCommand& d : c.commands)
            list.add(d);
        const auto expected = canvas.picture(c.turned ? render : plain::draw, list);
        // The first frames make the copies; every frame must already be right.
        for (int frame = 0; frame < 3; ++frame) {
            const auto got = canvas.picture(render, list);
            int wrong = 0;
            for (std::size_t k = 0; k < got.size(); ++k)
                for (int shift = 0; shift < 24; shift += 8)
                    wrong += std::abs(int((got[k] >> shift) & 255) - int((expected[k] >> shift) & 255)) >
                             kFastBlendRounding;
            EXPECT_EQ(wrong, 0) << c.what << ", frame " << frame;
        }
    }
}

// A sprite's far corner as an image puts it: its corner plus its size, each a
// fraction of the page. On a page 62 texels wide the sum for (2, 2) and 32 or 40 lands
// a hair below the texel boundary it means.
DrawCommand spriteQuad(Texture* page, SDL_FRect at, SDL_FRect texels) {
    const float w = float(page->width()), h = float(page->height());
    const float u0 = texels.x / w, v0 = texels.y / h;
    DrawCommand d = quad(page, {1, 1, 1, 1}, at, {});
    for (Vertex& v : d.vertices)
        v.uv = {u0 + (v.pos.x > at.x ? texels.w / w : 0), v0 + (v.pos.y > at.y ? texels.h / h : 0)};
    return d;
}

TEST(SoftwareRenderTest, ASpriteShowsTheSameWhereverItsPageHoldsIt) {
    auto page = patterned()->copyPart(0, 0, 62, 62);
    const DrawCommand grey = quad(nullptr, {0.5f, 0.5f, 0.5f, 1}, {0, 0, kW, kH}, {});
    struct Case {
        const char* what;
        SDL_FRect at, texels;
    };
    const Case cases[] = {{"half size", {10, 6, 16, 16}, {2, 2, 32, 32}},
                          {"stretched", {30, 8, 50, 37}, {2, 2, 40, 40}}};
    Canvas canvas;
    for (const Case& c : cases) {
        auto alone = page->copyPart(int(c.texels.x), int(c.texels.y), int(c.texels.w), int(c.texels.h));
        DrawList onPage, own;
        onPage.add(grey);
        onPage.add(spriteQuad(page.get(), c.at, c.texels));
        own.add(grey);
        own.add(quad(alone.get(), {1, 1, 1, 1}, c.at, {0, 0, c.texels.w, c.texels.h}));
        const auto expected = canvas.picture(render, own);
        for (int frame = 0; frame < 3; ++frame) {
            const auto got = canvas.picture(render, onPage);
            int wrong = 0;
            for (std::size_t k = 0; k < got.size(); ++k)
                wrong += plain::channelsApart(got[k], expected[k]) > kFastBlendRounding;
            EXPECT_EQ(wrong, 0) << c.what << ", frame " << frame;
        }
    }
}

// A piece is made the second time its quad shows. While its texture shows it is let
// go once the piece has not shown for 600 to 660 frames; a texture not shown at all (a
// panel closed) lets go of its pieces within 120. The dump counts them.
TEST(SoftwareRenderTest, PiecesAreKeptWhileShownAndLetGoWhenNotShownForSomeSeconds) {
    Canvas canvas;
    struct Case {
        const char* what;
        bool textureShown;
        int keptFor, goneBy;
    };
    for (const Case& c : {Case{"texture shown", true, 598, 660}, Case{"texture not shown", false, 0, 120}}) {
        auto tex = patterned();
        const DrawCommand stretched = quad(tex.get(), {1, 1, 1, 1}, {3, 4, 50, 37}, {3, 5, 21, 17});
        // The quad that keeps its texture shown is a piece of its own.
        const DrawCommand unscaled = quad(tex.get(), {1, 1, 1, 1}, {60, 4, 8, 8}, {0, 0, 8, 8});
        DrawList both, after;
        both.add(stretched);
        if (c.textureShown) {
            both.add(unscaled);
            after.add(unscaled);
        }
        const long stays = c.textureShown ? 1 : 0, staysBytes = c.textureShown ? 8 * 8 * 4 : 0;
        const Texture::CacheFigures before = Texture::cacheFigures();
        canvas.picture(render, both);
        EXPECT_EQ(Texture::cacheFigures().pieces, before.pieces) << c.what << ": shown once, only noted";
        canvas.picture(render, both);
        EXPECT_EQ(Texture::cacheFigures().pieces, before.pieces + 1 + stays) << c.what;
        EXPECT_EQ(Texture::cacheFigures().pieceBytes, before.pieceBytes + 50 * 37 * 4 + staysBytes) << c.what;
        int frame = 0;
        for (; frame < c.keptFor; ++frame)
            canvas.picture(render, after);
        EXPECT_EQ(Texture::cacheFigures().pieces, before.pieces + 1 + stays) << c.what << ", frame " << frame;
        for (; frame < c.goneBy; ++frame)
            canvas.picture(render, after);
        EXPECT_EQ(Texture::cacheFigures().pieces, before.pieces + stays) << c.what;
        EXPECT_EQ(Texture::cacheFigures().pieceBytes, before.pieceBytes + staysBytes) << c.what;
    }
}

// A pose that comes back (a sparkle's picture at one step of its animation) is made
// into a piece the first time it shows and copied from then on, wherever it shows whole
// pixels away and whatever fractions of a pixel its corners have (the software
// renderer draws from their whole pixels); the copy shows the pixels of the quad drawn
// as it is (inside the target: SDL's triangles cut by its edge
// read the texture off by a texel or two, a piece does not). Its pieces stay while the
// texture is not shown and go with the pixels they were made of.
TEST(SoftwareRenderTest, APoseThatComesBackIsDrawnOnceAndCopiedWhereverItShows) {
    auto posed = patterned(), other = patterned();
    posed->repeatPoses({0, 0, 64, 64});
    const SDL_FRect texels{2, 4, 50, 44};
    struct Case {
        const char* what;
        Texture* t;
        SDL_FRect at;
        float degrees;
        int draws, copies;
    };
    const Case cases[] = {
        {"the first time", posed.get(), {20.3f, 9.6f, 40, 36}, 33, 1, 0},
        {"whole pixels away", posed.get(), {31.3f, 19.6f, 40, 36}, 33, 0, 1},
        {"a hair off", posed.get(), {27.30002f, 15.59998f, 40, 36}, 33, 0, 1},
        {"other fractions of the same whole pixels", posed.get(), {31.36f, 19.63f, 40, 36}, 33, 0, 1},
        {"turned a degree further", posed.get(), {20.3f, 9.6f, 40, 36}, 34, 1, 0},
        {"its corners on other whole pixels", posed.get(), {20.8f, 9.6f, 40, 36}, 33, 1, 0},
        {"upright and stretched", posed.get(), {10, 10, 30, 34}, 0, 1, 0},
        {"upright, where its edges round alike", posed.get(), {40.4f, 20.2f, 30, 34}, 0, 0, 1},
        {"of a texture whose poses do not repeat", other.get(), {3.3f, 14.6f, 40, 36}, 33, 0, 0},
    };
    Canvas canvas;
    const DrawCommand grey = quad(nullptr, {0.5f, 0.5f, 0.5f, 1}, {0, 0, kW, kH}, {});
    const Color faint{1, 1, 1, 0.6f};
    const long heldBefore = Texture::cacheFigures().pieces;
    for (const Case& c : cases) {
        DrawList list;
        list.add(grey);
        list.add(turned(c.t, faint, c.at, texels, c.degrees));
        const Texture::CacheFigures before = Texture::cacheFigures();
        const auto got = canvas.picture(render, list);
        const Texture::CacheFigures after = Texture::cacheFigures();
        EXPECT_EQ(after.poseDraws - before.poseDraws, c.draws) << c.what;
        EXPECT_EQ(after.poseCopies - before.poseCopies, c.copies) << c.what;
        const auto expected = canvas.picture(plain::draw, list);
        int wrong = 0;
        for (std::size_t k = 0; k < got.size(); ++k)
            wrong += plain::channelsApart(got[k], expected[k]) > kFastBlendRounding;
        EXPECT_EQ(wrong, 0) << c.what;
    }
    const long poses = 4;
    EXPECT_EQ(Texture::cacheFigures().pieces, heldBefore + poses);
    DrawList unseen;
    unseen.add(grey);
    for (int frame = 0; frame < 130; ++frame)
        canvas.picture(render, unseen);
    EXPECT_EQ(Texture::cacheFigures().pieces, heldBefore + poses) << "kept while the texture is not shown";
    posed->markDirty();
    DrawList again;
    again.add(turned(posed.get(), faint, {20.3f, 9.6f, 40, 36}, texels, 33));
    const long drawsBefore = Texture::cacheFigures().poseDraws;
    canvas.picture(render, again);
    EXPECT_EQ(Texture::cacheFigures().poseDraws, drawsBefore + 1) << "new pixels: made again";
    EXPECT_EQ(Texture::cacheFigures().pieces, heldBefore + 1);
}

// The poses of every texture together hold no more than their bound: a pose past it
// lets the one shown longest ago go, and one larger than the bound is drawn the slow way.
TEST(SoftwareRenderTest, PosesPastTheirBoundLetTheOneShownLongestAgoGo) {
    auto tex = patterned();
    tex->repeatPoses({0, 0, 64, 64});
    Canvas canvas;
    // Each 4 to 6 MB: two do not fit.
    const auto huge = [&](float degrees) {
        DrawList list;
        list.add(turned(tex.get(), {1, 1, 1, 1}, {-400, -400, 900, 900}, {0, 0, 64, 64}, degrees));
        return list;
    };
    const auto draws = [&](const DrawList& list) {
        const long before = Texture::cacheFigures().poseDraws;
        canvas.picture(render, list);
        return Texture::cacheFigures().poseDraws - before;
    };
    const DrawList first = huge(10), second = huge(20);
    EXPECT_EQ(draws(first), 1);
    EXPECT_EQ(draws(first), 0);
    EXPECT_EQ(draws(second), 1);
    EXPECT_LE(PosePieces::totalBytes(), PosePieces::kMostBytes);
    EXPECT_EQ(draws(second), 0);
    EXPECT_EQ(draws(first), 1) << "let go for the second";
    DrawList tooLarge;
    tooLarge.add(turned(tex.get(), {1, 1, 1, 1}, {-900, -900, 1400, 1400}, {0, 0, 64, 64}, 10));
    EXPECT_EQ(draws(tooLarge), 1);
    EXPECT_EQ(draws(tooLarge), 1) << "never kept";
    EXPECT_LE(PosePieces::totalBytes(), PosePieces::kMostBytes);
}

TEST(SoftwareRenderTest, AScreenshotByTheResidentRendererKeepsItsPagesAndMatchesOneOfItsOwn) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("software-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "page.png").string();
    ASSERT_EQ(IMG_SavePNG(patterned()->surface(), file.c_str()), 0);
    std::string why;
    auto page = Texture::fromFile(file, why);
    ASSERT_TRUE(page) << why;
    Canvas display;
    SDL_RenderSetLogicalSize(display.r.get(), kW, kH);
    Texture::setResidentRenderer(display.r.get());
    DrawList list;
    list.add(quad(nullptr, {0.2f, 0.3f, 0.4f, 1}, {0, 0, kW, kH}, {}));
    list.add(quad(page.get(), {1, 1, 1, 0.8f}, {5, 5, 32, 32}, {0, 0, 64, 64}));
    list.add(quad(page.get(), {1, 1, 1, 1}, {40, 8, 50, 50}, {7, 3, 30, 30}));
    display.picture(render, list); // the page goes to the renderer and leaves memory
    const std::size_t before = decoded::bytes();
    SurfacePtr kept = renderToSurface(list, kW, kH, display.r.get());
    EXPECT_EQ(decoded::bytes(), before); // nothing decoded again
    ASSERT_TRUE(kept);
    SurfacePtr own = renderToSurface(list, kW, kH);
    ASSERT_TRUE(own);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            wrong += plain::channelsApart(static_cast<const Uint32*>(kept->pixels)[y * kept->pitch / 4 + x],
                                          static_cast<const Uint32*>(own->pixels)[y * own->pitch / 4 + x]) >
                     kFastBlendRounding;
    EXPECT_EQ(wrong, 0);
    page.reset();
    Texture::forgetRenderer(display.r.get());
    std::filesystem::remove_all(dir);
}

} // namespace
