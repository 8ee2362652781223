// The pictures that fly to a tapped point: fruits and vegetables from
// Twemoji, hiragana, letters and digits drawn in the rounded fonts. All are
// 64 units square with a white sticker border, so they read on any scenery.
#include "Art.h"
#include "Emoji.h"

namespace art {

namespace {

constexpr double kSize = 72, kStore = 8.0 / 9; // drawn on 72, stored at 64

const Rgba kGlyphColours[] = {pal::coral,  pal::orange, pal::green,   pal::blue,
                              pal::purple, pal::pink,   hex(0x20c997)};

void draw_emoji(cairo_t* cr, const std::string& code) {
    sticker(
        cr, [&] { emoji(cr, code, 6, 6, kSize - 12); }, 3.5, pal::white);
}

void draw_glyph(cairo_t* cr, const std::string& glyph, Face face, const Rgba& colour) {
    double size = face == Face::japanese ? 60 : 64;
    sticker(
        cr,
        [&] {
            text(cr, glyph, face, size, kSize / 2, kSize / 2, ink_of(colour, colour.darker(0.3), 1.2, 1.5),
                 kSize - 12, kSize - 12);
        },
        4, pal::white);
}

} // namespace

void add_illustrations(Catalogue& c, const std::vector<Illustration>& table) {
    int i = 0;
    for (const auto& il : table) {
        if (!il.twemoji.empty()) {
            std::string code = il.twemoji;
            c.add(il.sprite,
                  scaled_sprite(kSize, kSize, kStore, [code](cairo_t* cr) { draw_emoji(cr, code); }));
        } else {
            Face face = il.set == "hiragana" ? Face::japanese : Face::latin;
            Rgba colour = kGlyphColours[i % 7];
            std::string g = il.glyph;
            c.add(il.sprite, scaled_sprite(kSize, kSize, kStore, [g, face, colour](cairo_t* cr) {
                      draw_glyph(cr, g, face, colour);
                  }));
        }
        ++i;
    }
}

} // namespace art
