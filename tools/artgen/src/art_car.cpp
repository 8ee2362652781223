// The car itself: the door panels A to D (one panel, 160 × 400 units, drawn
// symmetric so the same sprite serves left and right), the open/close
// pictograms A to D (52 units, laid over the open/close button faces) and the
// wall designs A to D (drawn on 100 × 160, stored at 60 × 96 units: they are
// always stretched over the wall bands around the door opening).
#include <cmath>
#include <tuple>

#include "Art.h"
#include "Designs.h"

namespace art {

namespace {

constexpr double kDoorW = 160, kDoorH = 400, kIcon = 52, kWallW = 100, kWallH = 160;

// The panels fill their whole rectangle: two of them must close without a
// gap, and the wall bands hide their outer edges.
void door_slab(cairo_t* cr) { cairo_rectangle(cr, 0, 0, kDoorW, kDoorH); }

// The window of a panel: what `shape` outlines is cut out of the door and laid
// with faintly tinted glass and two streaks of reflection, so that the view
// behind the doors (the scenery sliding past on a trip, the camera's picture)
// shows through. Its frame is the design's own, stroked over it afterwards.
template <class Shape> void glass(cairo_t* cr, Shape shape, const Rgba& tint) {
    cairo_save(cr);
    shape();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    set(cr, tint);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_clip(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0;
    for (const auto& [at, width, alpha] : {std::tuple{0.28, 0.16, 0.32}, std::tuple{0.52, 0.06, 0.24}}) {
        const double x = x0 + w * at;
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + w * width, y1);
        cairo_line_to(cr, x + w * width + h * 0.45, y0);
        cairo_line_to(cr, x + h * 0.45, y0);
        cairo_close_path(cr);
        set(cr, pal::white.with_alpha(alpha));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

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
    // A porthole, as on a friendly cartoon lift: a thick metal ring with rivets.
    const double cx = kDoorW / 2, cy = 136, r = 46;
    glass(
        cr, [&] { circle(cr, cx, cy, r); }, pal::sky.with_alpha(0.14));
    circle(cr, cx, cy, r + 3);
    stroke_keep(cr, pal::metal_dark, 9);
    stroke_keep(cr, pal::metal_light, 3.5);
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = (i + 0.5) * M_PI / 4;
        circle(cr, cx + (r + 3) * std::cos(a), cy + (r + 3) * std::sin(a), 1.8);
        fill_keep(cr, pal::metal_dark.darker(0.2));
        cairo_new_path(cr);
    }
    round_rect(cr, 20, 284, kDoorW - 40, 12, 6);
    fill_keep(cr, pal::metal_dark.with_alpha(0.35));
    cairo_new_path(cr);
}

void door_candy(cairo_t* cr) {
    door_slab(cr);
    fill_vertical(cr, 0, kDoorH, {{0, pal::mint.lighter(0.45)}, {1, pal::mint}});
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
    // A heart-shaped window in a pink and white frame.
    const auto window = [&] { heart(cr, kDoorW / 2, 132, 118); };
    glass(cr, window, pal::candy.with_alpha(0.16));
    window();
    stroke_keep(cr, pal::white, 13);
    stroke_keep(cr, pal::pink, 6);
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
    auto inset = [&](double y, double h) {
        round_rect(cr, 24, y, kDoorW - 48, h, 8);
        fill_vertical(cr, y, y + h, {{0, pal::wood.darker(0.06)}, {1, pal::wood.lighter(0.12)}});
        stroke_keep(cr, pal::wood_dark.with_alpha(0.7), 3);
        cairo_new_path(cr);
        for (int i = 1; i < 6; ++i) {
            double gy = y + h * i / 6.0;
            cairo_move_to(cr, 30, gy);
            cairo_curve_to(cr, 70, gy - 6, 110, gy + 6, kDoorW - 30, gy - 2);
            stroke_keep(cr, pal::wood_dark.with_alpha(0.16), 1.5);
            cairo_new_path(cr);
        }
    };
    // The upper panel is glazed: four panes between the bars of a window frame.
    const double x = 24, y = 24, w = kDoorW - 48, h = 160, bar = 8;
    glass(
        cr, [&] { round_rect(cr, x, y, w, h, 8); }, pal::cream.with_alpha(0.12));
    cairo_rectangle(cr, x + w / 2 - bar / 2, y, bar, h);
    cairo_rectangle(cr, x, y + h / 2 - bar / 2, w, bar);
    // Outlined first and filled over, so that the bars' outlines do not cross where they meet.
    stroke_keep(cr, pal::wood_dark.with_alpha(0.7), 4);
    fill_horizontal(cr, x, x + w, {{0, pal::wood.darker(0.05)}, {1, pal::wood.lighter(0.1)}});
    cairo_new_path(cr);
    round_rect(cr, x, y, w, h, 8);
    stroke_keep(cr, pal::wood_dark, 9);
    stroke_keep(cr, pal::wood.lighter(0.12), 4);
    cairo_new_path(cr);
    inset(208, 168);
}

void door_glow(cairo_t* cr) {
    door_slab(cr);
    fill_vertical(cr, 0, kDoorH, {{0, hex(0x2a2f5a)}, {1, pal::glow_bg}});
    cairo_new_path(cr);
    for (int i = 4; i >= 0; --i) {
        round_rect(cr, 14, 14, kDoorW - 28, kDoorH - 28, 10);
        stroke_keep(cr, i ? pal::neon_cyan.with_alpha(0.12) : pal::neon_cyan, i ? i * 3.0 : 2.5);
        cairo_new_path(cr);
    }
    // A tall capsule window with a glowing pink rim, like a space ship's.
    const auto window = [&] { round_rect(cr, 36, 40, kDoorW - 72, 200, (kDoorW - 72) / 2); };
    glass(cr, window, pal::neon_cyan.with_alpha(0.1));
    for (int i = 4; i >= 0; --i) {
        window();
        stroke_keep(cr, i ? pal::neon_pink.with_alpha(0.14) : pal::neon_pink, i ? 4 + i * 3.0 : 3.5);
        cairo_new_path(cr);
    }
    const double dots[][3] = {{28, 268, 2.5}, {125, 280, 3}, {45, 340, 2}, {110, 372, 2}};
    for (const auto& p : dots) {
        circle(cr, p[0], p[1], p[2] * 2.5);
        fill_radial(cr, p[0], p[1], p[2] * 2.5,
                    {{0, pal::white.with_alpha(0.9)}, {1, pal::neon_pink.with_alpha(0)}});
        cairo_new_path(cr);
    }
    star(cr, kDoorW / 2, 304, 22, 6, 4);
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

void add_car(Catalogue& c) {
    void (*doors[4])(cairo_t*) = {door_metal, door_candy, door_wood, door_glow};
    for (Design d : kDesigns) {
        std::string L(1, letter(d));
        // A layer of its own: the windows are cut out of the door, never out of what
        // it is painted over (the option icons paint it over a sky).
        c.add("S3_Elev_Door_" + L, sprite(kDoorW, kDoorH, [door = doors[int(d)]](cairo_t* cr) {
                  cairo_push_group(cr);
                  door(cr);
                  cairo_pop_group_to_source(cr);
                  cairo_paint(cr);
              }));
        c.add("S3_Elev_Open_" + L + "_Open",
              sprite(kIcon, kIcon, [d](cairo_t* cr) { oc_icon(cr, d, true); }));
        c.add("S3_Elev_Open_" + L + "_Close",
              sprite(kIcon, kIcon, [d](cairo_t* cr) { oc_icon(cr, d, false); }));
        c.add("S3_Elev_Wall_" + L, scaled_sprite(kWallW, kWallH, 0.6, [d](cairo_t* cr) { wall(cr, d); }));
    }
}

} // namespace art
