// Sprites by number through both atlas holders, and sprite pixels copied out.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "engine/app/Paths.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/toolkit/ListSA.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/singleAtlas.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {
namespace fs = std::filesystem;
using engine::LogLevel;

constexpr int kClose = ListSA::GAMEPARTS_EV_CLOSE; // in both test atlases
constexpr int kDoor = ListSA::GAMEPARTS_EV_DOOR;   // only in the second
constexpr int kNum1 = ListSA::GAMEPARTS_EV_NUM1;   // in neither

// Small atlases under a temporary assets folder. The engine keeps every atlas it
// loaded for the rest of the run, so each test uses names of its own.
class AtlasHolderTest : public GameProcessFixture {
protected:
    // Builds the one page all test atlases share, 8 by 4 pixels of a single opaque colour, and
    // points the engine's assets path at the folder. Sprite rectangles in the tests must fit
    // inside that page. The process id in the folder name keeps test processes running side by
    // side apart.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atlas_holder_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "img");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "img/page.png").c_str()), 0);
        SDL_FreeSurface(s);
        engine::paths::setAssets(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }
    /// img/<name>.json with the given sprites entries on the one page.
    std::string atlas(const std::string& name, const std::string& sprites) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(dir_ / "img" / (name + ".json"))
            << R"({"scale":2,"pages":["page.png"],"sprites":{)" << sprites << "}}";
        // The path is relative to the assets folder and has no extension, which is the form the
        // holders take.
        return "img/" + name;
    }

    fs::path dir_;
};

// Both atlases have ev_close, but with different rectangles, so the test can tell which atlas an
// answer came from.
TEST_F(AtlasHolderTest, TheCacheKeepsEveryAnswerAcrossASecondAtlas) {
    const std::string first = atlas("holder_first", R"("ev_close":{"page":0,"rect":[0,0,4,2]})");
    const std::string second = atlas("holder_second", R"("ev_close":{"page":0,"rect":[4,0,4,4]},
                                                         "ev_door":{"page":0,"rect":[0,0,2,2]})");
    LogCapture log;
    auto& holder = engine::GameObject::create("atlas").addComponent<singleAtlas>();
    holder.loadAtlas(first);
    ASSERT_TRUE(holder._atlas);
    const engine::ui::SpritePtr close = holder.getSprite(kClose);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->rect, (engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(holder.getSprite(kClose), close);
    // Asked twice but warned about once: a missing sprite is cached as an empty answer, and the
    // second call never reaches the atlas.
    EXPECT_FALSE(holder.getSprite(kDoor));
    EXPECT_FALSE(holder.getSprite(kDoor));
    EXPECT_EQ(log.count(LogLevel::Warning, "atlas holder: the atlas has no sprite ev_door"), 1);

    // The second atlas has both names; the cached answers stand, "nothing" included.
    holder.loadAtlas(second);
    // Loading another atlas does not clear the cache. ev_close keeps the 4 by 2 rectangle of the
    // first atlas, and ev_door stays empty although the second atlas has it; the two entries
    // counted below are these.
    EXPECT_EQ(holder.getSprite(kClose), close);
    EXPECT_FALSE(holder.getSprite(kDoor));
    EXPECT_EQ(holder._dict.size(), 2u);
}

// A good atlas is loaded first, so an empty holder afterwards shows that a failed load drops the
// old atlas and does not leave it in use.
TEST_F(AtlasHolderTest, APathWithoutAnAtlasLeavesTheHolderWithout) {
    LogCapture log;
    auto& holder = engine::GameObject::create("atlas").addComponent<singleAtlas>();
    holder.loadAtlas(atlas("holder_some", R"("ev_close":{"page":0,"rect":[0,0,4,2]})"));
    ASSERT_TRUE(holder._atlas);
    // One path lies in the atlas folder but has no file, the other lies outside it; both must end
    // the same way.
    for (const char* path : {"img/holder_absent", "Prefabs/pfOverlaySet"}) {
        holder.loadAtlas(path);
        EXPECT_FALSE(holder._atlas) << path;
    }
    EXPECT_TRUE(log.any(LogLevel::Error));
}

TEST_F(AtlasHolderTest, AnInstanceWithoutAnAtlasAnswersNothingAndCachesNothing) {
    libSprite holder("img/holder_missing", true);
    EXPECT_FALSE(holder.mst_atlas);
    EXPECT_TRUE(holder.camera_set_overlay);
    // Capture starts after the constructor has run, so the error found below comes from the
    // look-up and not from the failed load.
    LogCapture log;
    EXPECT_FALSE(holder.Atlas_GetSprite(kClose));
    EXPECT_TRUE(log.any(LogLevel::Error));

    const std::string late = atlas("holder_late", R"("ev_close":{"page":0,"rect":[0,0,4,2]})");
    // The same number that just gave nothing now gives a sprite, so an answer given without an
    // atlas must not have been cached.
    holder.mst_atlas = singleAtlas::atlasAt(late);
    EXPECT_TRUE(holder.Atlas_GetSprite(kClose));
    // Two ways to get nothing with an atlas present: a number outside the list, and a listed name
    // that the atlas lacks.
    EXPECT_FALSE(holder.Atlas_GetSprite(-1));
    EXPECT_FALSE(holder.Atlas_GetSprite(kNum1));
}

// chgImg sets both the sprite and the object's size, chgSprite the sprite alone.
TEST_F(AtlasHolderTest, ImagesChangeByNumber) {
    libSprite holder(atlas("holder_images", R"("ev_close":{"page":0,"rect":[0,0,4,2]},
                                                "ev_door":{"page":0,"rect":[0,0,8,4]})"),
                     false);
    engine::GameObject& obj = engine::GameObject::create("img");
    obj.transform().size = {100, 100};
    auto& image = obj.addComponent<engine::ui::Image>();

    // The 4 by 2 pixel rectangle at scale 2 gives a size of 2 by 1, replacing the 100 by 100 set
    // above.
    holder.chgImg(&obj, kClose); // pages are drawn at twice the canvas scale
    EXPECT_EQ(image.sprite, holder.Atlas_GetSprite(kClose));
    EXPECT_EQ(obj.transform().size, (engine::Vec2{2, 1}));

    // ev_door is 8 by 4 pixels and would give 4 by 2; the size staying at 2 by 1 shows that only
    // the sprite changed.
    holder.chgSprite(&obj, kDoor);
    EXPECT_EQ(image.sprite->name, "ev_door");
    EXPECT_EQ(obj.transform().size, (engine::Vec2{2, 1}));

    holder.chgImg(&obj, kNum1); // not in the atlas: the image stays as it was
    EXPECT_EQ(image.sprite->name, "ev_door");
    EXPECT_EQ(obj.transform().size, (engine::Vec2{2, 1}));
}

// Valid for surfaces with 4 bytes per pixel only. The pitch is the row length in bytes, padding
// included, so it is divided by 4 to step in pixels. The result is a reference and can be written
// through.
Uint32& pixel(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

// A page whose pixel (x, y) has red x and green y.
engine::ui::Sprite gradientSprite(engine::Rect rect) {
    engine::ui::Sprite s;
    s.name = "gradient";
    // Both sides are below 256, so each coordinate fits in a colour byte and a copied pixel tells
    // exactly where it came from.
    s.texture = engine::ui::Texture::create(80, 40);
    SDL_Surface* p = s.texture->surface();
    for (int y = 0; y < p->h; ++y)
        for (int x = 0; x < p->w; ++x)
            pixel(p, x, y) = SDL_MapRGBA(p->format, Uint8(x), Uint8(y), 0, 255);
    s.rect = rect;
    return s;
}

// Reads through the surface's own format, so the result does not depend on byte order; c is 0 to 3
// for red, green, blue and alpha.
Uint8 channel(const engine::ui::Texture& t, int x, int y, int c) {
    Uint8 rgba[4];
    SDL_GetRGBA(pixel(t.surface(), x, y), t.surface()->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    return rgba[c];
}

// Left 10.7 becomes 10 and width 64.9 becomes 64, with no rounding up. The last copied column is
// therefore 10 + 63 = 73, which its red value confirms.
TEST_F(AtlasHolderTest, TextureCopyTruncatesTheRectangle) {
    const bool debugWas = engine::log::debugEnabled();
    engine::log::setDebugEnabled(true);
    LogCapture log;
    auto tex = libSprite::getTexture(gradientSprite({10.7f, 0, 64.9f, 32}));
    // Put back before the assertions, since a failing ASSERT leaves the function at once and would
    // leave debug logging on for later tests.
    engine::log::setDebugEnabled(debugWas);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 64);
    EXPECT_EQ(tex->height(), 32);
    EXPECT_EQ(channel(*tex, 0, 0, 0), 10);
    EXPECT_EQ(channel(*tex, 63, 31, 0), 73);
    EXPECT_EQ(channel(*tex, 63, 31, 1), 31);
    EXPECT_EQ(log.count(LogLevel::Debug, "10,0,64,32"), 1);
}

// The rectangle asks for 20 by 20 pixels from (70, 30) on an 80 by 40 page, so only 10 by 10
// remain. The last copied pixel is column 79 of the page. A warning reports the cut, and a sprite
// without a texture gives no copy at all.
TEST_F(AtlasHolderTest, TextureCopyKeepsToThePage) {
    LogCapture log;
    auto tex = libSprite::getTexture(gradientSprite({70, 30, 20, 20}));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 10);
    EXPECT_EQ(tex->height(), 10);
    EXPECT_EQ(channel(*tex, 9, 9, 0), 79);
    EXPECT_TRUE(log.any(LogLevel::Warning));
    EXPECT_FALSE(libSprite::getTexture(engine::ui::Sprite{}));
}

// The shipped art: every name of the list is a sprite with something to see.
TEST(ShippedAtlas, EveryNameHasVisiblePixels) {
    const fs::path index = fs::path(ELEVATOR_ASSETS_DIR) / "img/gameparts.json";
    if (!fs::exists(index)) GTEST_SKIP() << index << " does not exist yet (tools/artgen makes it)";
    LogCapture log;
    auto atlas = engine::ui::Atlas::load(ELEVATOR_ASSETS_DIR "/img", "gameparts");
    EXPECT_FALSE(log.any(LogLevel::Error));
    // Walks the list by number, as game code asks for sprites, and stops at the first name the
    // atlas lacks.
    for (std::size_t no = 0; no < ListSA::list_sa.size(); ++no) {
        const std::string name = ListSA::getn(int(no));
        engine::ui::SpritePtr s = atlas->find(name);
        ASSERT_TRUE(s) << no << " " << name << " is not in the atlas";
        auto tex = libSprite::getTexture(*s);
        ASSERT_TRUE(tex);
        bool visible = false;
        // Both loops end at the first pixel with an alpha above zero; one such pixel is enough.
        for (int y = 0; y < tex->height() && !visible; ++y)
            for (int x = 0; x < tex->width() && !visible; ++x)
                visible = channel(*tex, x, y, 3) > 0;
        EXPECT_TRUE(visible) << no << " " << name << " is fully transparent";
    }
}

} // namespace
