// The button panels A to D: per design a floor button face ("Floor_Touch"),
// ten floor labels, the open/close button faces and, where the design has
// them, the bezels around the floor and open/close buttons.
//
// Faces are 72 units, bezels 84, labels 52 (all centred pivots), so every
// piece of one button shares the button's centre. Bezels are drawn light so
// that a colour key on the image (e.g. orange) reads as the lit state; the
// glowing design has a white neon bezel for the same reason.
#include <cmath>

#include "Art.h"
#include "Designs.h"

namespace art {

namespace {

constexpr double kFace = 72, kBezel = 84, kLabel = 52;

// Only adds the outline to the current path, centred on (c, c); painting and clearing are left to
// the caller. Corner radii scale with the size, so inset copies keep their proportions: a candy
// face of 64 gets a radius of 21.76.
void face_shape(cairo_t* cr, Design d, double c, double size) {
    double x = c - size / 2;
    switch (d) {
    case Design::metal:
    case Design::glow: circle(cr, c, c, size / 2); break;
    case Design::candy: round_rect(cr, x, x, size, size, size * 0.34); break;
    case Design::wood: round_rect(cr, x, x, size, size, size * 0.16); break;
    }
}

struct FaceColours {
    Rgba top, bottom, rim;
};

// Each switch case returns, so the empty value at the end is reached only by a value outside the
// enum. For the glowing design the rim is the neon colour, which draw_face hands to neon_glow.
FaceColours face_colours(Design d, bool green) {
    switch (d) {
    case Design::metal:
        return green ? FaceColours{pal::mint, pal::green.darker(0.1), pal::metal_dark}
                     : FaceColours{pal::metal_light, pal::metal, pal::metal_dark};
    case Design::candy:
        return green ? FaceColours{pal::mint.lighter(0.3), pal::green, pal::white}
                     : FaceColours{pal::candy.lighter(0.2), pal::pink, pal::white};
    case Design::wood:
        return green ? FaceColours{pal::grass.lighter(0.2), pal::green.darker(0.2), pal::wood_dark}
                     : FaceColours{pal::wood.lighter(0.25), pal::wood, pal::wood_dark};
    case Design::glow:
        return green ? FaceColours{hex(0x1f4d3a), hex(0x123326), pal::grass}
                     : FaceColours{pal::glow_bg.lighter(0.12), pal::glow_bg, pal::neon_cyan};
    }
    return {};
}

void wood_grain(cairo_t* cr, double c, double size) {
    cairo_save(cr);
    face_shape(cr, Design::wood, c, size);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        double y = c - size / 2 + size * (0.12 + i * 0.16);
        cairo_move_to(cr, c - size / 2, y);
        cairo_curve_to(cr, c - size * 0.2, y - 4, c + size * 0.1, y + 5, c + size / 2, y - 1);
        stroke_keep(cr, pal::wood_dark.with_alpha(0.18), 1.6);
        cairo_new_path(cr);
    }
    // A cairo clip can only be narrowed, so restoring the saved state is what lets the rim and
    // gloss draw over the whole face again.
    cairo_restore(cr);
}

// Builds the halo from stacked strokes 12, 9, 6 and 3 wide, each 12% opaque. The outermost band
// gets one layer, while the band next to the solid line gets three, about 32%. The path is rebuilt
// on each pass because it is cleared after the stroke.
void neon_glow(cairo_t* cr, Design d, double c, double size, const Rgba& colour) {
    for (int i = 4; i >= 1; --i) {
        face_shape(cr, d, c, size);
        stroke_keep(cr, colour.with_alpha(0.12), i * 3.0);
        cairo_new_path(cr);
    }
    face_shape(cr, d, c, size);
    stroke_keep(cr, colour, 3);
    cairo_new_path(cr);
}

// The face is 64 wide on its 72 canvas, which leaves 4 units on each side for the shadow or halo.
// The order matters: shadow, fill, grain, rim, then gloss on top.
void draw_face(cairo_t* cr, Design d, bool green) {
    const double c = kFace / 2, size = kFace - 8;
    FaceColours fc = face_colours(d, green);
    soft_shadow(
        cr, [&] { face_shape(cr, d, c, size - 2); }, 2.5, 2.5, pal::ink.with_alpha(0.35));
    face_shape(cr, d, c, size);
    if (d == Design::metal)
        fill_radial(cr, c - 8, c - 10, size * 0.75,
                    {{0, fc.top.lighter(0.5)}, {0.6, fc.top}, {1, fc.bottom}});
    else
        fill_vertical(cr, c - size / 2, c + size / 2, {{0, fc.top}, {1, fc.bottom}});
    // Without this the filled outline would stay in the path and be joined to the next shape, such
    // as the clip in wood_grain.
    cairo_new_path(cr);
    if (d == Design::wood) wood_grain(cr, c, size);
    // The neon line takes the place of both rim and gloss, hence the early return.
    if (d == Design::glow) {
        neon_glow(cr, d, c, size - 3, fc.rim);
        return;
    }
    face_shape(cr, d, c, size - 1.5);
    stroke_keep(cr, fc.rim, d == Design::candy ? 3.5 : 2.5);
    cairo_new_path(cr);
    gloss(cr, c - size / 2, c - size / 2, size, size, size * 0.3, d == Design::candy ? 0.75 : 0.45);
}

// The ring runs from 82 down to a hole of 62. A face on the same centre is 64 wide, so it overlaps
// the ring by 1 unit all round and no gap shows between them.
void draw_bezel(cairo_t* cr, Design d) {
    const double c = kBezel / 2, outer = kBezel - 2, inner = kFace - 10;
    // Under the even-odd rule, points inside both outlines count as outside, which cuts the hole.
    // Both outlines must therefore be in the path before the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    face_shape(cr, d, c, outer);
    face_shape(cr, d, c, inner);
    switch (d) {
    case Design::metal:
        fill_vertical(cr, 0, kBezel, {{0, pal::white}, {0.5, pal::metal_light}, {1, pal::metal}});
        break;
    case Design::wood: fill_vertical(cr, 0, kBezel, {{0, pal::cream}, {1, pal::wood.lighter(0.55)}}); break;
    case Design::glow: fill_keep(cr, pal::white.with_alpha(0.3)); break;
    case Design::candy: fill_keep(cr, pal::white); break;
    }
    cairo_new_path(cr);
    // The fill rule belongs to the cairo context and outlives this path, so it is put back to
    // cairo's default.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (d == Design::glow) {
        neon_glow(cr, d, c, outer - 4, pal::white);
        return;
    }
    face_shape(cr, d, c, outer - 1);
    stroke_keep(cr, d == Design::wood ? pal::wood_dark : pal::metal_dark, 1.5);
    cairo_new_path(cr);
}

Ink label_ink(Design d) {
    switch (d) {
    case Design::metal: return ink_of(pal::ink, pal::white, 2.5, 1.2);
    case Design::candy: return ink_of(pal::white, pal::coral.darker(0.25), 3.5, 1.2);
    case Design::wood: return ink_of(pal::cream, pal::wood_dark.darker(0.2), 3.5, 1.0);
    case Design::glow: return ink_of(pal::white, pal::neon_cyan.with_alpha(0.85), 3.0, 0.8);
    }
    return {};
}

// The length is counted in bytes, so a single character outside ASCII would also get the smaller
// size. The glow passes use the same size and centre as the final text, which keeps the halo lined
// up with the letters.
void draw_label(cairo_t* cr, Design d, const std::string& s) {
    double size = s.size() > 1 ? 34 : 40;
    if (d == Design::glow) {
        for (int i = 3; i >= 1; --i)
            text(cr, s, Face::latin, size, kLabel / 2, kLabel / 2,
                 ink_of(pal::neon_cyan.with_alpha(0.15), pal::neon_cyan.with_alpha(0.15), i * 2.5), 46, 44);
    }
    text(cr, s, Face::latin, size, kLabel / 2, kLabel / 2, label_ink(d), 46, 44);
}

// Candy has no bezel at all, wood has one for the floor buttons only, and metal and glow have
// both.
bool has_floor_frame(Design d) { return d != Design::candy; }
bool has_open_frame(Design d) { return d == Design::metal || d == Design::glow; }

} // namespace

void add_panels(Catalogue& c) {
    for (Design d : kDesigns) {
        std::string base = std::string("S3_Elev_Btn_") + letter(d) + "_";
        if (has_floor_frame(d))
            c.add(base + "Floor_Frame", sprite(kBezel, kBezel, [d](cairo_t* cr) { draw_bezel(cr, d); }));
        if (has_open_frame(d))
            c.add(base + "Open_Frame", sprite(kBezel, kBezel, [d](cairo_t* cr) { draw_bezel(cr, d); }));
        // The floor and open buttons share one plain face; only Open_Green uses the green colours.
        c.add(base + "Floor_Touch", sprite(kFace, kFace, [d](cairo_t* cr) { draw_face(cr, d, false); }));
        c.add(base + "Open_Touch", sprite(kFace, kFace, [d](cairo_t* cr) { draw_face(cr, d, false); }));
        c.add(base + "Open_Green", sprite(kFace, kFace, [d](cairo_t* cr) { draw_face(cr, d, true); }));
        for (const auto& fl : kFloorLabels) {
            // The drawing captures its own copy of the string and the design, so it does not
            // depend on the loop variables.
            std::string s = fl.text;
            c.add(base + "Num_" + fl.suffix,
                  sprite(kLabel, kLabel, [d, s](cairo_t* cr) { draw_label(cr, d, s); }));
        }
    }
}

} // namespace art
