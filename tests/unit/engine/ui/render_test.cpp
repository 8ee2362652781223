/*
 * Puts images and texts on a canvas, turns them into a draw list with build, and checks either the
 * list's commands or the pixels of a surface rendered from it. Canvas positions count from the
 * middle with y up, while pixels count from the top left with y down; the middle is pixel (480,
 * 320). The list is a snapshot, so a test that changes an object has to build again to see the
 * change.
 */
#include "UiFixture.h"

#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/ui/Fonts.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// Renders the list once, when made. Reading pixels needs a surface, so a test that may have none
// checks s first.
struct Shot {
    SurfacePtr s;
    explicit Shot(const DrawList& list) : s(renderToSurface(list, Screen::width(), Screen::height())) {}
    SDL_Color at(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, so a quarter of it is the step from row to
        // row.
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
        return c;
    }
    int litPixels() const {
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Color c = at(x, y);
                n += (c.r | c.g | c.b) != 0;
            }
        return n;
    }
};

bool is(SDL_Color c, int r, int g, int b) {
    // Up to three levels off passes in each channel: 252 counts as 255, 251 does not.
    return std::abs(c.r - r) < 4 && std::abs(c.g - g) < 4 && std::abs(c.b - b) < 4;
}

TEST_F(UiTest, FlatQuadLandsOnItsPixels) {
    // The centre is 480 - 100 = 380 across and 320 - 100 = 220 down.
    image(canvas(), kRed, {-100, 100}, {20, 20}); // pixels x 370..390, y 210..230
    Shot shot(build());
    ASSERT_TRUE(shot.s);
    EXPECT_EQ(shot.s->format->format, SDL_PIXELFORMAT_RGB888);
    EXPECT_TRUE(is(shot.at(380, 220), 255, 0, 0));
    EXPECT_TRUE(is(shot.at(371, 211), 255, 0, 0));
    EXPECT_TRUE(is(shot.at(392, 220), 0, 0, 0));
    EXPECT_TRUE(is(shot.at(380, 232), 0, 0, 0));
}

// At a canvas scale that is not whole, edges fall between pixels; two pictures that
// meet on one line still leave no row of what lies behind between them.
TEST_F(UiTest, PicturesThatMeetBetweenPixelsLeaveNoGap) {
    GameObject& c = canvas();
    // Pixel rows 219.9 .. 320.2 and 320.2 .. 420.5.
    image(c, kRed, {0, 49.95f}, {100, 100.3f});
    // The edges meet at one height: 49.95 - 50.15 and -50.35 + 50.15 are both -0.2, which is pixel
    // row 320.2.
    image(c, kGreen, {0, -50.35f}, {100, 100.3f});
    Shot shot(build());
    // The outer edge rows are left out, since they are partly covered and may blend with the
    // background; row 320, where the pictures meet, is inside.
    for (int y = 221; y < 420; ++y) {
        const SDL_Color p = shot.at(480, y);
        EXPECT_TRUE(is(p, 255, 0, 0) || is(p, 0, 255, 0)) << "row " << y;
    }
}

TEST_F(UiTest, HalfAlphaBlendsOverWhatIsBelow) {
    GameObject& c = canvas();
    image(c, {0, 0, 1, 1});
    image(c, {1, 0, 0, 0.5f});
    Shot shot(build());
    const SDL_Color p = shot.at(480, 320);
    // Half of 255 is 127.5: red comes from the upper image, and blue is what remains of the lower
    // one.
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 127, 3);
}

// A page with four coloured quadrants shows the right way up and round.
TEST_F(UiTest, SpriteAndRawImageShowTheirTexturesUpright) {
    auto tex = Texture::create(4, 4);
    SDL_Surface* s = tex->surface();
    auto fill = [&](int x, int y, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rc{x, y, 2, 2};
        SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, r, g, b, 255));
    };
    fill(0, 0, 255, 0, 0);     // top left red
    fill(2, 0, 0, 255, 0);     // top right green
    fill(0, 2, 0, 0, 255);     // bottom left blue
    fill(2, 2, 255, 255, 255); // bottom right white
    // The pixels were written straight to the surface, so the texture has to be told before it is
    // drawn.
    tex->markDirty();

    GameObject& c = canvas();
    Image& whole = image(c, {1, 1, 1, 1}, {-200, 0}, {100, 100});
    whole.sprite = std::make_shared<Sprite>(Sprite{"all", tex, {0, 0, 4, 4}});
    Image& corner = image(c, {1, 1, 1, 1}, {0, 0}, {40, 40});
    corner.sprite = std::make_shared<Sprite>(Sprite{"tr", tex, {2, 0, 2, 2}});
    GameObject& rawObj = GameObject::create("raw", &c);
    rawObj.transform().localPosition = {200, 0, 0};
    rawObj.transform().size = {100, 100};
    auto& raw = rawObj.addComponent<RawImage>();
    raw.texture = tex;
    raw.uvRect = {0, 0.5f, 0.5f, 0.5f}; // the top-left quarter, y up

    Shot shot(build());
    // The picture is 100 wide round (280, 320), so 25 pixels each way is the middle of a quadrant.
    EXPECT_TRUE(is(shot.at(280 - 25, 320 - 25), 255, 0, 0)); // whole: top left
    EXPECT_TRUE(is(shot.at(280 + 25, 320 + 25), 255, 255, 255));
    EXPECT_TRUE(is(shot.at(280 - 25, 320 + 25), 0, 0, 255));
    EXPECT_TRUE(is(shot.at(480, 320), 0, 255, 0));           // the sprite's piece
    // The whole page would show white at this lower right point; red shows that uvRect was
    // applied.
    EXPECT_TRUE(is(shot.at(680 + 30, 320 + 30), 255, 0, 0)); // raw: all red
}

TEST_F(UiTest, JapaneseTextRendersWithTheDefaultFont) {
    const std::string line = "ドアがしまります";
    TTF_Font* font = fonts::get("", 32);
    ASSERT_TRUE(font);
    // The seven different characters of the line, ま coming twice. A glyph the font lacks could
    // still light pixels as a placeholder, which the count below would not notice.
    for (Uint32 ch : {0x30C9u, 0x30A2u, 0x304Cu, 0x3057u, 0x307Eu, 0x308Au, 0x3059u})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << std::hex << ch;

    GameObject& o = GameObject::create("text", &canvas());
    o.transform().size = {640, 240};
    auto& text = o.addComponent<Text>();
    text.text = line;
    text.fontSize = 40;
    auto list = build();
    ASSERT_EQ(list.commands().size(), 1u);
    const Rect b = bounds(list.commands()[0]);
    EXPECT_GT(b.w, 8 * 30); // eight wide glyphs
    EXPECT_NEAR(b.x + b.w / 2, 480, 1);
    EXPECT_NEAR(b.y + b.h / 2, 320, 1);
    EXPECT_GT(Shot(list).litPixels(), 2000);

    const auto before = list.fingerprint();
    text.text = "ひらきます";
    EXPECT_NE(build().fingerprint(), before);
}

TEST_F(UiTest, AWrappingTextBreaksItsLinesToTheLayoutWidthInEitherScript) {
    struct Case {
        const char* script;
        std::string line;
    };
    const Case cases[] = {
        {"latin", "If you want to use the camera, select this app from Settings on your device."},
        {"japanese", "カメラを利用したい場合、端末の「設定」からこのアプリを選んでください。"},
    };
    for (const Case& c : cases) {
        // Otherwise the text of the case before would still be the first command.
        World::reset();
        GameObject& o = GameObject::create("text", &canvas());
        o.transform().size = {300, 240};
        auto& text = o.addComponent<Text>();
        text.text = c.line;
        text.fontSize = 28;
        // Measured before wrapping is turned on, this gives the width and height of a single line.
        const Rect one = bounds(build().commands().at(0));
        text.wrap = true;
        const Rect wrapped = bounds(build().commands().at(0));
        EXPECT_GT(one.w, 300) << c.script; // one line would not fit
        EXPECT_LE(wrapped.w, 300 + 1) << c.script;
        // Two lines would be about twice as high and three about three times, so 2.5 tells them
        // apart.
        EXPECT_GE(wrapped.h, 2.5f * one.h) << c.script; // three lines or more
    }
}

TEST_F(UiTest, TextsAlikeShareOnePictureWhileAnyOfThemIsLeftAndAChangedTextGetsTheOneOfItsNewWords) {
    GameObject& root = canvas();
    const auto text = [&](const char* words, int size) -> Text& {
        GameObject& o = GameObject::create("text", &root);
        o.transform().size = {300, 100};
        auto& t = o.addComponent<Text>();
        t.text = words;
        t.fontSize = size;
        t.font = fonts::kLatinFamily;
        return t;
    };
    Text& on = text("ON", 27);
    text("ON", 27);
    Text& off = text("OFF", 27);
    text("ON", 22);
    const auto pictures = [] {
        std::vector<const Texture*> out;
        // The list is kept in a variable because commands refers into it; a temporary could be
        // gone while the loop still runs.
        const DrawList list = build();
        for (const DrawCommand& c : list.commands())
            out.push_back(c.texture);
        return out;
    };
    std::vector<const Texture*> p = pictures();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_NE(p[0], p[2]);
    EXPECT_NE(p[0], p[3]);
    // Four texts but three pictures: "ON" at 27 is shared, "OFF" at 27 and "ON" at 22 stand alone.
    EXPECT_EQ(Text::picturesKept(), 3u);
    const Rect onBounds = bounds(build().commands()[0]);
    on.text = "OFF";
    p = pictures();
    EXPECT_EQ(p[0], p[2]);
    EXPECT_NE(p[1], p[2]);
    // The picture the other "ON" kept still shows its words at their size.
    EXPECT_EQ(bounds(build().commands()[1]).w, onBounds.w);
    destroyImmediate(on.gameObject());
    World::get().frame(0.01f);           // the buried objects go
    EXPECT_EQ(Text::picturesKept(), 3u); // the other "OFF" shows its picture still
    destroyImmediate(off.gameObject());
    World::get().frame(0.01f);
    // What is left is "ON" at 27 and at 22.
    EXPECT_EQ(Text::picturesKept(), 2u);
}

TEST_F(UiTest, UnknownFontFamilyFallsBackToTheDefault) {
    // Were both lookups empty, the comparison below would hold without any font found.
    EXPECT_FALSE(fonts::fileFor("").empty());
    EXPECT_EQ(fonts::fileFor("No Such Family 42"), fonts::fileFor(""));
    EXPECT_NE(fonts::fileFor(fonts::kLatinFamily), fonts::fileFor(""));
}

TEST_F(UiTest, ScreenshotWritesAPngOrSaysWhyNot) {
    image(canvas(), kGreen);
    const auto path = std::filesystem::temp_directory_path() / "ui_shot_test.png";
    ASSERT_TRUE(saveScreenshot(build(), 96, 64, path.string()));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 96);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
    EXPECT_FALSE(saveScreenshot(build(), 96, 64, "/nonexistent-dir/shot.png"));
}

} // namespace
} // namespace engine::ui::test
