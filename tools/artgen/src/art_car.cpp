// The car itself: the door panels A to D (one panel, 160 × 400 units, drawn
// symmetric so the same sprite serves left and right), the open/close
// pictograms A to D (52 units, laid over the open/close button faces) and the
// wall designs A to D (drawn on 100 × 160, stored at 60 × 96 units: they are
// always stretched over the wall bands around the door opening).
#include <cmath>

#include "Art.h"
#include "Designs.h"

namespace art {

namespace {

constexpr double kDoorW = 160, kDoorH = 400, kIcon = 52, kWallW = 100, kWallH = 160;

// The panels fill their whole rectangle: two of them must close without a
// gap, and the wall bands hide their outer edges.
void door_slab(cairo_t* cr) { cairo_rectangle(cr, 0, 0, kDoorW, kDoorH); }

// Paints from back to front. Painting keeps the current path, so each shape is followed by
// cairo_new_path; without it the next stroke or fill would repaint the earlier shape too.
void door_metal(cairo_t* cr) {
    door_slab(cr);
    fill_horizontal(cr, 0, kDoorW,
                    {{0, pal::metal},
                     {0.35, pal::metal_light},
                     {0.5, pal::white},
                     {0.65, pal::metal_light},
                     {1, pal::metal}});
    stroke_keep(cr, pal::metal_dark, 3);
    cairo_new_path(cr);
    for (int i = 1; i < 12; ++i) {
        double x = 8 + i * 12.3;
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x, kDoorH - 14);
        stroke_keep(cr, pal::metal_dark.with_alpha(0.08), 1.2);
        cairo_new_path(cr);
    }
    // A round window, as on a friendly cartoon lift.
    circle(cr, kDoorW / 2, 130, 40);
    fill_vertical(cr, 90, 170, {{0, pal::sky.lighter(0.4)}, {1, pal::sky}});
    // The wide dark stroke goes first and the narrow light one over its middle, which leaves 2
    // units of dark on either side of the light ring.
    stroke_keep(cr, pal::metal_dark, 7);
    stroke_keep(cr, pal::metal_light, 3);
    cairo_new_path(cr);
    // Cairo angles grow clockwise on screen because y points down, so 1.1 to 1.45 pi is the upper
    // left of the window.
    cairo_arc(cr, kDoorW / 2, 130, 26, M_PI * 1.1, M_PI * 1.45);
    stroke_keep(cr, pal::white.with_alpha(0.85), 5);
    cairo_new_path(cr);
    round_rect(cr, 20, 284, kDoorW - 40, 12, 6);
    fill_keep(cr, pal::metal_dark.with_alpha(0.35));
    cairo_new_path(cr);
}

void door_candy(cairo_t* cr) {
    door_slab(cr);
    fill_vertical(cr, 0, kDoorH, {{0, pal::mint.lighter(0.45)}, {1, pal::mint}});
    // The stripes start 10 units above the panel and end 10 below it, so the clip cuts off their
    // rounded ends. The save and restore pair confines the clip to the stripes.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        round_rect(cr, 12 + i * 32, -10, 14, kDoorH + 20, 7);
        fill_keep(cr, pal::white.with_alpha(0.45));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    round_rect(cr, 7, 7, kDoorW - 14, kDoorH - 14, 20);
    stroke_keep(cr, pal::white, 5);
    cairo_new_path(cr);
    heart(cr, kDoorW / 2, 120, 70);
    // The border is stroked before the fill, which covers its inner half: of the 8 units, 4 remain
    // visible around the heart.
    stroke_keep(cr, pal::white, 8);
    fill_keep(cr, pal::pink);
    cairo_new_path(cr);
    star(cr, kDoorW / 2 - 38, 260, 18, 8, 5);
    star(cr, kDoorW / 2 + 36, 292, 14, 6, 5);
    stroke_keep(cr, pal::white, 4);
    fill_keep(cr, pal::yellow);
    cairo_new_path(cr);
    circle(cr, kDoorW / 2, 344, 12);
    stroke_keep(cr, pal::white, 4);
    fill_keep(cr, pal::sky);
    cairo_new_path(cr);
}

void door_wood(cairo_t* cr) {
    door_slab(cr);
    fill_vertical(cr, 0, kDoorH, {{0, pal::wood.lighter(0.15)}, {1, pal::wood.darker(0.08)}});
    stroke_keep(cr, pal::wood_dark, 4);
    cairo_new_path(cr);
    // Draws one recessed field with its top at y and height h. The two calls cover 24 to 184 and
    // 208 to 376, which leaves 24 units of frame above, between and below them.
    auto inset = [&](double y, double h) {
        round_rect(cr, 24, y, kDoorW - 48, h, 8);
        fill_vertical(cr, y, y + h, {{0, pal::wood.darker(0.06)}, {1, pal::wood.lighter(0.12)}});
        stroke_keep(cr, pal::wood_dark.with_alpha(0.7), 3);
        cairo_new_path(cr);
        for (int i = 1; i < 6; ++i) {
            // Five grain lines divide the field into six equal parts: with h = 168 they lie 28
            // units apart, the first at 236 for y = 208.
            double gy = y + h * i / 6.0;
            cairo_move_to(cr, 30, gy);
            cairo_curve_to(cr, 70, gy - 6, 110, gy + 6, kDoorW - 30, gy - 2);
            stroke_keep(cr, pal::wood_dark.with_alpha(0.16), 1.5);
            cairo_new_path(cr);
        }
    };
    inset(24, 160);
    inset(208, 168);
}

void door_glow(cairo_t* cr) {
    door_slab(cr);
    fill_vertical(cr, 0, kDoorH, {{0, hex(0x2a2f5a)}, {1, pal::glow_bg}});
    cairo_new_path(cr);
    // Counts down so that the widest stroke comes first: 12, 9, 6 and 3 units of faint cyan pile
    // up into a halo that is strongest near the line. At i = 0 the opaque 2.5 unit line goes on
    // top.
    for (int i = 4; i >= 0; --i) {
        round_rect(cr, 14, 14, kDoorW - 28, kDoorH - 28, 10);
        stroke_keep(cr, i ? pal::neon_cyan.with_alpha(0.12) : pal::neon_cyan, i ? i * 3.0 : 2.5);
        cairo_new_path(cr);
    }
    // Each row is x, y and a size. Disc and gradient both use 2.5 times that size, so size 3 gives
    // a spot of radius 7.5 that has faded to nothing at its edge.
    const double dots[][3] = {{50, 80, 3},   {120, 130, 2}, {70, 210, 2.5},
                              {125, 280, 3}, {45, 340, 2},  {110, 372, 2}};
    for (const auto& p : dots) {
        circle(cr, p[0], p[1], p[2] * 2.5);
        fill_radial(cr, p[0], p[1], p[2] * 2.5,
                    {{0, pal::white.with_alpha(0.9)}, {1, pal::neon_pink.with_alpha(0)}});
        cairo_new_path(cr);
    }
    star(cr, kDoorW / 2, 170, 22, 6, 4);
    fill_keep(cr, pal::white);
    cairo_new_path(cr);
}

// Draws the open or close pictogram, centred in the square, in the colours of one design. It
// paints no background, because it is laid over a button face.
void oc_icon(cairo_t* cr, Design d, bool open) {
    const double c = kIcon / 2;
    switch (d) {
    case Design::metal: door_arrows(cr, c, c, 44, open, pal::ink, pal::white, 2.5); break;
    case Design::candy: door_arrows(cr, c, c, 46, open, pal::white, pal::coral.darker(0.2), 3.5); break;
    case Design::wood: {
        // Two little door leaves with arrows outside them: pointing away when
        // the doors open, pointing in when they close.
        double gap = open ? 5 : 1;
        for (int side : {-1, 1}) {
            // x is the left edge of a leaf 9 units wide. When open the leaves cover 12 to 21 and
            // 31 to 40; when closed, 16 to 25 and 27 to 36.
            double x = side < 0 ? c - gap - 9 : c + gap;
            round_rect(cr, x, c - 15, 9, 30, 2.5);
            stroke_keep(cr, pal::cream, 4);
            fill_keep(cr, pal::wood_dark.darker(0.2));
            cairo_new_path(cr);
            // The arrow moves with the gap: its centre is 22 units from the middle when open and
            // 18 when closed. Angle 0 points right and 180 left, so the two sides need opposite
            // angles.
            triangle(cr, c + side * (gap + 17), c, 6.5, open ? (side < 0 ? 180 : 0) : (side < 0 ? 0 : 180));
            stroke_keep(cr, pal::cream, 7);
            stroke_keep(cr, pal::wood_dark.darker(0.2), 3);
            fill_keep(cr, pal::wood_dark.darker(0.2));
            cairo_new_path(cr);
        }
        break;
    }
    case Design::glow:
        // Three faint passes of falling width, 6, 4 and 2, build the halo before the white arrows
        // are drawn over it.
        for (int i = 3; i >= 1; --i)
            door_arrows(cr, c, c, 42, open, pal::neon_cyan.with_alpha(0.18), pal::neon_cyan.with_alpha(0.18),
                        i * 2.0);
        door_arrows(cr, c, c, 42, open, pal::white);
        break;
    }
}

// The full rectangle set here is the path that the first fill of each case paints. A case has to
// clear it before it adds stripes or lines, or their paint would cover the whole wall.
void wall(cairo_t* cr, Design d) {
    cairo_rectangle(cr, 0, 0, kWallW, kWallH);
    switch (d) {
    case Design::metal:
        fill_horizontal(cr, 0, kWallW, {{0, pal::metal}, {0.5, pal::metal_light}, {1, pal::metal}});
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i) {
            cairo_move_to(cr, 6 + i * 12.5, 0);
            cairo_line_to(cr, 6 + i * 12.5, kWallH);
            stroke_keep(cr, pal::metal_dark.with_alpha(0.06), 1);
            cairo_new_path(cr);
        }
        break;
    case Design::candy:
        fill_keep(cr, pal::candy.lighter(0.35));
        cairo_new_path(cr);
        // Stripes 10 wide at a pitch of 20 run from 5 to 95, so both sides keep a margin of 5.
        for (int i = 0; i < 5; ++i) {
            cairo_rectangle(cr, 5 + i * 20, 0, 10, kWallH);
            fill_keep(cr, pal::white.with_alpha(0.55));
            cairo_new_path(cr);
        }
        break;
    case Design::wood:
        fill_keep(cr, pal::wood.lighter(0.1));
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            double x = i * 25;
            cairo_rectangle(cr, x, 0, 25, kWallH);
            fill_horizontal(
                cr, x, x + 25,
                {{0, pal::wood.darker(0.05)}, {0.5, pal::wood.lighter(0.18)}, {1, pal::wood.darker(0.05)}});
            cairo_new_path(cr);
            // With a width of 1.5 the line covers x to x + 1.5. It stays within its own plank, and
            // the first one is not cut by the sprite's edge.
            cairo_move_to(cr, x + 0.75, 0);
            cairo_line_to(cr, x + 0.75, kWallH);
            stroke_keep(cr, pal::wood_dark.with_alpha(0.5), 1.5);
            cairo_new_path(cr);
        }
        break;
    case Design::glow:
        fill_vertical(cr, 0, kWallH, {{0, hex(0x252a52)}, {1, hex(0x141733)}});
        cairo_new_path(cr);
        break;
    }
    // The rim frames whichever band of the wall the sprite is stretched over.
    Rgba rim = d == Design::glow ? pal::neon_pink : (d == Design::wood ? pal::wood_dark : pal::metal_dark);
    if (d == Design::candy) rim = pal::pink;
    // The inset of 3 keeps the whole rim inside the sprite: a stroke of 5 covers 0.5 to 5.5 units
    // from the edge.
    cairo_rectangle(cr, 3, 3, kWallW - 6, kWallH - 6);
    stroke_keep(cr, rim, d == Design::glow ? 2.5 : 5);
    cairo_new_path(cr);
}

} // namespace

// Registers door, pictograms and wall for each design. add_options looks these drawings up by the
// same names, so this has to run before it and a renamed sprite must be renamed there too.
void add_car(Catalogue& c) {
    // Indexed by int(d), so the order must follow the values of the Design enumerators.
    void (*doors[4])(cairo_t*) = {door_metal, door_candy, door_wood, door_glow};
    for (Design d : kDesigns) {
        std::string L(1, letter(d));
        c.add("S3_Elev_Door_" + L, sprite(kDoorW, kDoorH, doors[int(d)]));
        c.add("S3_Elev_Open_" + L + "_Open",
              sprite(kIcon, kIcon, [d](cairo_t* cr) { oc_icon(cr, d, true); }));
        c.add("S3_Elev_Open_" + L + "_Close",
              sprite(kIcon, kIcon, [d](cairo_t* cr) { oc_icon(cr, d, false); }));
        c.add("S3_Elev_Wall_" + L, scaled_sprite(kWallW, kWallH, 0.6, [d](cairo_t* cr) { wall(cr, d); }));
    }
}

} // namespace art
