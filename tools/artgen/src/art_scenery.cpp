// The views behind the doors. Every piece but the sky is a tile 200 units
// wide that repeats seamlessly sideways: two side by side cover the door
// opening and its margin. All pivot at their bottom centre, so a piece's
// local y is where its bottom edge sits.
//
// First scenery: five far-view layers (mountains, hills, town, trees, the
// near garden), each opaque down to its bottom edge so that nearer layers
// cover farther ones, and a sky that is a gradient only (16 units wide, to be
// stretched across). The other sceneries are built from the building pieces:
// the ground with the soil below it, a facade tile that repeats upwards, and
// the roof.
#include <cmath>
#include <functional>

#include "Art.h"

namespace art {

namespace {

constexpr double kW = 200;

// Draws a piece of art that repeats every kW units so that copies laid side
// by side join without a seam: whatever crosses one edge comes in at the other.
void wrapped(cairo_t* cr, const std::function<void()>& paint) {
    for (double dx : {-kW, 0.0, kW}) {
        cairo_save(cr);
        cairo_translate(cr, dx, 0);
        paint();
        cairo_restore(cr);
    }
}

// Closes a ridge line drawn across the top into a shape down to the bottom.
void close_down(cairo_t* cr, double h) {
    cairo_line_to(cr, kW, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
}

void cloud(cairo_t* cr, double x, double y, double s) {
    circle(cr, x, y, s * 0.5);
    circle(cr, x + s * 0.45, y - s * 0.2, s * 0.55);
    circle(cr, x + s * 0.95, y, s * 0.45);
    round_rect(cr, x - s * 0.3, y - s * 0.1, s * 1.6, s * 0.5, s * 0.25);
    set(cr, pal::white.with_alpha(0.92));
    cairo_fill(cr);
}

void snow_cap(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s, y + s * 1.1);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + s, y + s * 1.1);
    cairo_curve_to(cr, x + s * 0.4, y + s * 0.85, x - s * 0.3, y + s * 1.4, x - s, y + s * 1.1);
    fill_keep(cr, pal::white);
    cairo_new_path(cr);
}

void mountains(cairo_t* cr) {
    const double h = 280;
    wrapped(cr, [&] { cloud(cr, 120, 40, 40); });
    cairo_move_to(cr, 0, 170);
    cairo_line_to(cr, 55, 80);
    cairo_line_to(cr, 110, 175);
    cairo_line_to(cr, 150, 125);
    cairo_line_to(cr, 200, 170);
    close_down(cr, h);
    fill_vertical(cr, 80, h, {{0, pal::purple.lighter(0.25)}, {1, pal::sky.mix(pal::purple, 0.4)}});
    cairo_new_path(cr);
    snow_cap(cr, 55, 80, 26);
    snow_cap(cr, 150, 125, 14);
}

void hills(cairo_t* cr) {
    const double h = 260;
    cairo_move_to(cr, 0, 110);
    cairo_curve_to(cr, 40, 60, 90, 60, 120, 100);
    cairo_curve_to(cr, 140, 127, 160, 160, 200, 110);
    close_down(cr, h);
    fill_vertical(cr, 60, h, {{0, pal::grass.lighter(0.35)}, {1, pal::grass}});
    cairo_new_path(cr);
}

void house(cairo_t* cr, double x, double w, double top, double h, const Rgba& col, bool pointed) {
    round_rect(cr, x, top, w, h - top + 10, 6);
    fill_keep(cr, col);
    stroke_keep(cr, col.darker(0.25), 2);
    cairo_new_path(cr);
    if (pointed) {
        cairo_move_to(cr, x - 4, top + 4);
        cairo_line_to(cr, x + w / 2, top - 28);
        cairo_line_to(cr, x + w + 4, top + 4);
        cairo_close_path(cr);
        fill_keep(cr, pal::coral.darker(0.15));
        cairo_new_path(cr);
    }
    for (double wy = top + 16; wy < h - 20; wy += 30)
        for (double wx = x + 9; wx + 12 < x + w - 3; wx += 19) {
            round_rect(cr, wx, wy, 12, 14, 3);
            fill_keep(cr, pal::cream);
            cairo_new_path(cr);
        }
}

void town(cairo_t* cr) {
    const double h = 300;
    struct House {
        double x, w, top;
        Rgba col;
        bool pointed;
    };
    const House houses[] = {{0, 46, 120, pal::coral.lighter(0.15), false},
                            {46, 58, 80, pal::yellow.lighter(0.1), false},
                            {104, 40, 150, pal::sky, true},
                            {144, 56, 100, pal::purple.lighter(0.15), false}};
    wrapped(cr, [&] {
        for (const auto& ho : houses)
            house(cr, ho.x, ho.w, ho.top, h, ho.col, ho.pointed);
    });
}

void trees(cairo_t* cr) {
    const double h = 340, base = 230;
    cairo_rectangle(cr, 0, base, kW, h - base);
    fill_keep(cr, pal::green.darker(0.05));
    cairo_new_path(cr);
    const double xs[] = {20, 72, 124, 170}, rs[] = {40, 34, 44, 32};
    wrapped(cr, [&] {
        for (int i = 0; i < 4; ++i) {
            double x = xs[i], r = rs[i], cy = base - r * 1.1;
            round_rect(cr, x - 6, cy, 12, base + 10 - cy, 5);
            fill_keep(cr, pal::wood_dark);
            cairo_new_path(cr);
            circle(cr, x, cy, r);
            fill_radial(cr, x - r * 0.3, cy - r * 0.4, r * 1.4,
                        {{0, pal::grass.lighter(0.2)}, {1, pal::green.darker(0.2)}});
            cairo_new_path(cr);
        }
    });
}

void sunflower(cairo_t* cr, double x, double top, double bottom) {
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, top);
    stroke_keep(cr, pal::green.darker(0.3), 5);
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        double a = k * 2 * M_PI / 10;
        circle(cr, x + 15 * std::cos(a), top + 15 * std::sin(a), 8);
        fill_keep(cr, pal::yellow);
        cairo_new_path(cr);
    }
    circle(cr, x, top, 10);
    fill_keep(cr, pal::wood_dark);
    cairo_new_path(cr);
}

void garden(cairo_t* cr) {
    const double h = 340, lawn = 150;
    sunflower(cr, 60, 64, lawn + 20);
    for (double x = 11; x < kW; x += 40) { // a white picket fence
        round_rect(cr, x, 100, 18, 80, 9);
        fill_keep(cr, pal::white);
        stroke_keep(cr, pal::metal, 1.5);
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, 0, 122, kW, 10);
    fill_keep(cr, pal::white);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, lawn + 10);
    cairo_curve_to(cr, 60, lawn - 2, 140, lawn + 22, kW, lawn + 10);
    close_down(cr, h);
    fill_vertical(cr, lawn, h, {{0, pal::grass}, {1, pal::green.darker(0.1)}});
    cairo_new_path(cr);
    const Rgba petals[] = {pal::coral, pal::yellow, pal::pink, pal::purple, pal::orange, pal::sky};
    const double fy[] = {40, 70, 52, 84, 46, 76};
    for (int i = 0; i < 6; ++i) {
        double x = 17 + i * 33, y = lawn + fy[i];
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 22);
        stroke_keep(cr, pal::green.darker(0.3), 3);
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            circle(cr, x + 7 * std::cos(a), y + 7 * std::sin(a), 5.5);
            fill_keep(cr, petals[i]);
            cairo_new_path(cr);
        }
        circle(cr, x, y, 4);
        fill_keep(cr, pal::yellow.lighter(0.5));
        cairo_new_path(cr);
    }
}

void sky(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 16, 720);
    fill_vertical(cr, 0, 720, {{0, pal::blue}, {0.55, pal::sky}, {1, pal::sky.lighter(0.6)}});
    cairo_new_path(cr);
}

const Rgba kFacade = hex(0xffe3c2);

void window(cairo_t* cr, double x, double y, double w, double h, bool lit) {
    round_rect(cr, x - 4, y - 4, w + 8, h + 8, 10);
    fill_keep(cr, pal::white);
    cairo_new_path(cr);
    round_rect(cr, x, y, w, h, 8);
    fill_vertical(cr, y, y + h,
                  {{0, lit ? pal::yellow.lighter(0.4) : pal::sky.lighter(0.3)},
                   {1, lit ? pal::orange.lighter(0.2) : pal::sky}});
    cairo_new_path(cr);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    stroke_keep(cr, pal::white, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 8, y + 10);
    cairo_line_to(cr, x + 18, y + 4);
    stroke_keep(cr, pal::white.with_alpha(0.7), 3);
    cairo_new_path(cr);
}

// A cat on a window sill, looking out at the passing car.
void cat(cairo_t* cr, double x, double y) {
    const Rgba fur = pal::orange.darker(0.05);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.3, 1.0);
    circle(cr, 0, -12, 14);
    cairo_restore(cr);
    fill_keep(cr, fur);
    cairo_new_path(cr);
    circle(cr, 0, -32, 11);
    fill_keep(cr, fur);
    cairo_new_path(cr);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x + side * 10, y - 36);
        cairo_line_to(cr, x + side * 8, y - 48);
        cairo_line_to(cr, x + side * 2, y - 41);
        cairo_close_path(cr);
        fill_keep(cr, fur);
        cairo_new_path(cr);
        circle(cr, x + side * 4, y - 33, 1.8);
        fill_keep(cr, pal::ink);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, x + 16, y - 6);
    cairo_curve_to(cr, x + 30, y - 8, x + 30, y - 24, x + 24, y - 30);
    stroke_keep(cr, fur, 4);
    cairo_new_path(cr);
}

void facade(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, 400);
    fill_keep(cr, kFacade);
    cairo_new_path(cr);
    // Soft brick courses, offset every other row.
    for (int r = 0; r < 20; ++r)
        for (int k = -1; k < 5; ++k) {
            round_rect(cr, k * 50 + (r % 2) * 25 + 3, r * 20 + 3, 44, 14, 4);
            fill_keep(cr, kFacade.darker(0.035));
            cairo_new_path(cr);
        }
    for (int row = 0; row < 2; ++row) {
        double y = row * 200.0;
        cairo_rectangle(cr, 0, y + 186, kW, 14);
        fill_keep(cr, kFacade.darker(0.12));
        cairo_new_path(cr);
        window(cr, 64, y + 50, 72, 96, row == 0);
        if (row == 1) cat(cr, 82, y + 152);
        round_rect(cr, 58, y + 152, 84, 12, 5); // a flower box
        fill_keep(cr, pal::coral);
        cairo_new_path(cr);
        for (int k = 0; k < 4; ++k) {
            circle(cr, 70 + k * 20, y + 150, 5);
            fill_keep(cr, k % 2 ? pal::yellow : pal::pink);
            cairo_new_path(cr);
        }
    }
}

void ground(cairo_t* cr) {
    const double h = 400;
    // Flat soil, so that stacked copies join without a seam.
    cairo_rectangle(cr, 0, 0, kW, h);
    fill_keep(cr, pal::soil);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 40, kW, 8);
    fill_keep(cr, pal::soil.darker(0.15));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kW, 40);
    fill_vertical(cr, 0, 40, {{0, pal::grass.lighter(0.2)}, {1, pal::green}});
    cairo_new_path(cr);
    const double stones[][3] = {{30, 110, 12}, {150, 90, 9},   {90, 190, 15}, {180, 230, 10},
                                {20, 280, 8},  {120, 330, 13}, {60, 370, 9}};
    wrapped(cr, [&] {
        for (const auto& st : stones) {
            cairo_save(cr);
            cairo_translate(cr, st[0], st[1]);
            cairo_scale(cr, 1.4, 1.0);
            circle(cr, 0, 0, st[2]);
            cairo_restore(cr);
            fill_keep(cr, pal::soil.lighter(0.3));
            cairo_new_path(cr);
        }
    });
    // A friendly worm says hello to the basement floors.
    cairo_move_to(cr, 50, 260);
    cairo_curve_to(cr, 70, 236, 94, 284, 116, 258);
    cairo_curve_to(cr, 130, 242, 146, 258, 154, 252);
    stroke_keep(cr, pal::pink, 13);
    cairo_new_path(cr);
    circle(cr, 156, 250, 2.6);
    fill_keep(cr, pal::ink);
    cairo_new_path(cr);
    cairo_move_to(cr, 100, 38); // a root from the grass above
    cairo_curve_to(cr, 90, 70, 116, 96, 104, 130);
    stroke_keep(cr, pal::wood_dark, 4);
    cairo_new_path(cr);
}

void roof(cairo_t* cr) {
    const double h = 360;
    cairo_rectangle(cr, 0, 260, kW, h - 260);
    fill_keep(cr, kFacade);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 240, kW, 26);
    fill_keep(cr, pal::coral);
    cairo_new_path(cr);
    for (double x = 12.5; x < kW; x += 25) { // the railing
        cairo_move_to(cr, x, 240);
        cairo_line_to(cr, x, 192);
        stroke_keep(cr, pal::metal_dark, 4);
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, 0, 189, kW, 6);
    fill_keep(cr, pal::metal_dark);
    cairo_new_path(cr);
    round_rect(cr, 110, 120, 76, 62, 16); // the water tank on its stand
    fill_vertical(cr, 120, 182, {{0, pal::sky.lighter(0.3)}, {1, pal::blue}});
    cairo_new_path(cr);
    for (double x : {120.0, 176.0}) {
        cairo_move_to(cr, x, 182);
        cairo_line_to(cr, x, 240);
        stroke_keep(cr, pal::metal_dark, 6);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, 40, 240); // a flag
    cairo_line_to(cr, 40, 60);
    stroke_keep(cr, pal::metal_dark, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 42, 62);
    cairo_curve_to(cr, 62, 54, 72, 80, 94, 70);
    cairo_line_to(cr, 94, 108);
    cairo_curve_to(cr, 72, 118, 62, 92, 42, 100);
    cairo_close_path(cr);
    fill_keep(cr, pal::yellow);
    cairo_new_path(cr);
    star(cr, 68, 85, 11, 5, 5);
    fill_keep(cr, pal::coral);
    cairo_new_path(cr);
    window(cr, 64, 286, 72, 58, true);
}

Drawing layer(void (*paint)(cairo_t*), double h, double empty_top) {
    return sprite(
        kW, h - empty_top,
        [paint, empty_top](cairo_t* cr) {
            cairo_translate(cr, 0, -empty_top);
            paint(cr);
        },
        0.5, 0);
}

} // namespace

void add_scenery(Catalogue& c) {
    // Layers are drawn on their full height and stored without the empty sky
    // above their highest point; with bottom pivots that moves nothing.
    c.add("S3_BG_A_Front1", layer(mountains, 280, 8));
    c.add("S3_BG_A_Front2", layer(hills, 260, 55));
    c.add("S3_BG_A_Front3", layer(town, 300, 70));
    c.add("S3_BG_A_Front4", layer(trees, 340, 130));
    c.add("S3_BG_A_Front5", layer(garden, 340, 36));
    c.add("S3_BG_A_Sky", sprite(16, 720, sky, 0.5, 0));
    c.add("S3_Building_Bottom", sprite(kW, 400, ground, 0.5, 0));
    c.add("S3_Building_Middle", sprite(kW, 400, facade, 0.5, 0));
    c.add("S3_Building_Top", layer(roof, 360, 50));
}

} // namespace art
