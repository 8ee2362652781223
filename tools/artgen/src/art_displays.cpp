// The floor displays A to D: a frame with its screen (200 × 92 units), ten
// floor labels (88 × 64) and the arrows down, stop and up (44 × 52). Labels
// and arrows are drawn for the screen of their own design; all pivots centred.
#include <cmath>

#include "Art.h"
#include "Designs.h"

namespace art {

namespace {

constexpr double kW = 200, kH = 92, kNumW = 64, kNumH = 56, kArrowW = 44, kArrowH = 52;

// The colours one design uses for its frame, screen and digits. A glow with alpha 0 means no halo,
// which glow_behind checks.
struct Look {
    Rgba body_top, body_bottom, rim, screen_top, screen_bottom, glyph, glyph_outline, glow;
};

Look look(Design d) {
    switch (d) {
    case Design::metal:
        return {pal::metal_light, pal::metal, pal::metal_dark,        hex(0x222833),
                hex(0x11151c),    pal::amber, pal::amber.darker(0.5), pal::amber};
    case Design::candy:
        return {pal::candy, pal::pink,  pal::white, pal::white,
                pal::cream, pal::coral, pal::white, {0, 0, 0, 0}};
    case Design::wood:
        return {pal::wood.lighter(0.2),
                pal::wood_dark,
                pal::wood_dark.darker(0.3),
                pal::cream,
                pal::cream.darker(0.06),
                pal::wood_dark.darker(0.25),
                pal::cream,
                {0, 0, 0, 0}};
    case Design::glow:
        return {hex(0x2a2f5a),
                pal::glow_bg,
                pal::neon_pink,
                hex(0x0d1030),
                hex(0x070920),
                pal::neon_cyan,
                pal::neon_cyan.darker(0.5),
                pal::neon_cyan};
    }
    // Reached only by a value outside the four designs. The colours are then opaque black, not
    // transparent, because the alpha of Rgba defaults to 1.
    return {};
}

void draw_frame(cairo_t* cr, Design d) {
    Look L = look(d);
    // The body is 82 units high, so the candy radius of 40 makes its ends almost half circles.
    double r = d == Design::wood ? 14 : (d == Design::candy ? 40 : 22);
    soft_shadow(
        cr, [&] { round_rect(cr, 5, 5, kW - 10, kH - 12, r); }, 3, 3, pal::ink.with_alpha(0.35));
    round_rect(cr, 4, 4, kW - 8, kH - 10, r);
    fill_vertical(cr, 4, kH - 6, {{0, L.body_top}, {1, L.body_bottom}});
    stroke_keep(cr, L.rim, d == Design::candy ? 4 : 2.5);
    cairo_new_path(cr);
    if (d == Design::candy) {
        for (int i = 0; i < 8; ++i) {
            // Eight dots, 22 units apart from x = 23 to 177, alternate between the bottom edge for
            // even i and the top edge for odd i.
            circle(cr, 23 + i * 22, i % 2 ? 10 : kH - 14, 3);
            fill_keep(cr, pal::white.with_alpha(0.8));
            cairo_new_path(cr);
        }
    }
    if (d == Design::wood) {
        for (double x : {14.0, kW - 14.0}) {
            // A screw of radius 3.5 at x = 14 ends at 17.5, just short of the screen, which starts
            // at 18.
            circle(cr, x, kH / 2 - 3, 3.5);
            fill_keep(cr, pal::metal);
            stroke_keep(cr, pal::metal_dark, 1);
            cairo_new_path(cr);
        }
    }
    // The screen corners are 10 units tighter than the body's but at least 6: candy gets 30, metal
    // and glow 12, and wood gets 6 instead of 4.
    double m = 18, sr = std::max(6.0, r - 10);
    round_rect(cr, m, m - 2, kW - 2 * m, kH - 2 * m - 4, sr);
    fill_vertical(cr, m, kH - m, {{0, L.screen_top}, {1, L.screen_bottom}});
    cairo_new_path(cr);
    if (d == Design::glow) {
        // The halo follows the body outline and lies over the rim, from a stroke of 10 units down
        // to 2.5, so the tint is strongest along the edge.
        for (int i = 4; i >= 1; --i) {
            round_rect(cr, 4, 4, kW - 8, kH - 10, r);
            stroke_keep(cr, pal::neon_pink.with_alpha(0.15), i * 2.5);
            cairo_new_path(cr);
        }
    }
    if (d == Design::metal || d == Design::glow) {
        // A faint reflection across the glass.
        cairo_move_to(cr, m + 12, m + 2);
        cairo_line_to(cr, m + 60, m + 2);
        stroke_keep(cr, pal::white.with_alpha(0.18), 3);
        cairo_new_path(cr);
    }
}

// Calls shape with widths 9, 6 and 3, widest first, so that the faint layers add up towards the
// glyph. Candy and wood have no glow and return at once.
void glow_behind(const Look& L, const std::function<void(double)>& shape) {
    if (L.glow.a <= 0) return;
    for (int i = 3; i >= 1; --i)
        shape(i * 3.0);
}

// Draws the halo and then the label. Both calls pass the same size and box, so text() shrinks and
// centres them alike. It fits the bare glyphs, so the 6 and 8 units taken off the box are what is
// left for outline and halo.
void draw_number(cairo_t* cr, Design d, const std::string& s) {
    Look L = look(d);
    double size = s.size() > 1 ? 42 : 56;
    glow_behind(L, [&](double w) {
        text(cr, s, Face::latin, size, kNumW / 2, kNumH / 2,
             ink_of(L.glow.with_alpha(0.16), L.glow.with_alpha(0.16), w), kNumW - 6, kNumH - 8);
    });
    double ow = (d == Design::candy || d == Design::wood) ? 3 : 0;
    text(cr, s, Face::latin, size, kNumW / 2, kNumH / 2, ink_of(L.glyph, L.glyph_outline, ow, 1.5), kNumW - 6,
         kNumH - 8);
}

// mov is 0 for down, 1 for stop and 2 for up, in the order of the names in add_displays.
void draw_arrow(cairo_t* cr, Design d, int mov) {
    Look L = look(d);
    Rgba fill = d == Design::candy ? pal::blue : (d == Design::wood ? pal::green.darker(0.25) : L.glyph);
    if (d == Design::glow) fill = pal::neon_pink;
    // extra widens the shape by half its value on each side. The dot adds it to the radius, the
    // triangle through its stroke, so extra = 6 gives both a border of 3 units.
    auto shape = [&](double extra, const Rgba& c) {
        if (mov == 1) {
            circle(cr, kArrowW / 2, kArrowH / 2, 9 + extra / 2);
            fill_keep(cr, c);
            cairo_new_path(cr);
        } else {
            // The triangle points right before it is turned. As y points down, 90 degrees turns it
            // downwards and -90 upwards.
            double dir = mov == 2 ? -90 : 90;
            cairo_save(cr);
            cairo_translate(cr, kArrowW / 2, kArrowH / 2);
            cairo_rotate(cr, dir * M_PI / 180);
            triangle(cr, 0, 0, 17, 0);
            stroke_keep(cr, c, 8 + extra);
            fill_keep(cr, c);
            cairo_new_path(cr);
            cairo_restore(cr);
        }
    };
    // Halo and white border are larger copies of the shape, so they must come before the plain
    // one, which covers their middle.
    if (d == Design::glow || d == Design::metal)
        for (int i = 3; i >= 1; --i)
            shape(i * 4.0, fill.with_alpha(0.15));
    if (d == Design::candy || d == Design::wood) shape(6, pal::white);
    shape(0, fill);
}

} // namespace

void add_displays(Catalogue& c) {
    // The index is the mov value that draw_arrow receives, so the order of the names decides which
    // picture each one gets.
    const char* arrows[3] = {"Arrow_Down", "Arrow_Stop", "Arrow_Up"};
    for (Design d : kDesigns) {
        std::string base = std::string("S3_Elev_Disp_") + letter(d) + "_";
        c.add(base + "Frame", sprite(kW, kH, [d](cairo_t* cr) { draw_frame(cr, d); }));
        for (int mov = 0; mov < 3; ++mov)
            c.add(base + arrows[mov],
                  sprite(kArrowW, kArrowH, [d, mov](cairo_t* cr) { draw_arrow(cr, d, mov); }));
        for (const auto& fl : kFloorLabels) {
            std::string s = fl.text;
            c.add(base + "Num_" + fl.suffix,
                  sprite(kNumW, kNumH, [d, s](cairo_t* cr) { draw_number(cr, d, s); }));
        }
    }
}

} // namespace art
