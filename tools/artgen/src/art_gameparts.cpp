// General parts: the door and number pictograms, the cover of the scene
// changes, and the pieces of the five touch effects.
#include <cmath>

#include "Art.h"

namespace art {

namespace {

void add_pictograms(Catalogue& c) {
    // Both badges share one drawing; open selects the colours and the direction of the arrows.
    for (bool open : {true, false}) {
        c.add(open ? "ev_open" : "ev_close", sprite(64, 64, [open](cairo_t* cr) {
                  round_badge(cr, 32, 32, 29, open ? pal::mint : pal::sky, open ? pal::green : pal::blue,
                              pal::white);
                  door_arrows(cr, 32, 32, 40, open, pal::white);
              }));
    }
    c.add("ev_door", sprite(64, 80, [](cairo_t* cr) {
              round_rect(cr, 4, 4, 56, 72, 10);
              fill_vertical(cr, 4, 76, {{0, pal::metal_light}, {1, pal::metal}});
              stroke_keep(cr, pal::metal_dark, 3);
              cairo_new_path(cr);
              cairo_move_to(cr, 32, 8);
              cairo_line_to(cr, 32, 72);
              stroke_keep(cr, pal::metal_dark, 3);
              cairo_new_path(cr);
          }));
    // Size 54 is an upper limit: text() shrinks a digit that does not fit 42 by 58, which leaves a
    // margin for the white outline.
    for (int n = 1; n <= 9; ++n) {
        c.add("ev_num" + std::to_string(n), sprite(48, 64, [n](cairo_t* cr) {
                  text(cr, std::to_string(n), Face::latin, 54, 24, 32, ink_of(pal::ink, pal::white, 4, 1.5),
                       42, 58);
              }));
    }
    // The cover is stretched over the whole screen, so it is one flat colour.
    c.add("DisplayFade", sprite(32, 32, [](cairo_t* cr) {
              set(cr, pal::sky.lighter(0.35));
              // Painting the surface without a path leaves no softened edge that stretching could
              // turn into a visible border.
              cairo_paint(cr);
          }));
}

// Registers the pieces of the five effects. The helpers return draw functions that capture their
// colours and sizes by value, because they run after the helper has returned.
void add_effects(Catalogue& c) {
    auto star_piece = [](double outer, double inner, Rgba fill, Rgba rim) {
        return [=](cairo_t* cr) {
            star(cr, 32, 34, outer, inner, 5);
            stroke_keep(cr, rim, 5);
            fill_keep(cr, fill);
            cairo_new_path(cr);
            // The highlight grows with the star, radius 3.92 for outer 28 and 2.8 for outer 20,
            // but its place is fixed.
            circle(cr, 26, 28, outer * 0.14);
            fill_keep(cr, pal::white.with_alpha(0.8));
            cairo_new_path(cr);
        };
    };
    c.add("Effect1_a", sprite(64, 64, star_piece(28, 13, pal::yellow, pal::orange)));
    c.add("Effect1_b", sprite(64, 64, star_piece(20, 9, pal::pink, pal::coral)));

    c.add("Effect2_a", sprite(64, 64, [](cairo_t* cr) {
              circle(cr, 32, 32, 26);
              // The gradient starts 10 units up and left of the disc's centre, so the ball looks
              // lit from there. The far edge is 36 units away, past the radius of 34, and so
              // reaches full pink.
              fill_radial(cr, 26, 24, 34, {{0, pal::candy.lighter(0.5)}, {1, pal::pink}});
              cairo_new_path(cr);
          }));
    c.add("Effect2_b", sprite(64, 64, [](cairo_t* cr) {
              circle(cr, 32, 32, 24);
              stroke_keep(cr, pal::sky, 7);
              cairo_new_path(cr);
          }));

    // A coloured twinkle with a white heart: it shows on light walls and on
    // the dark glowing design alike.
    auto twinkle = [](Rgba colour) {
        return [=](cairo_t* cr) {
            circle(cr, 32, 32, 22);
            // The gradient's radius is 2 units more than the disc's, so about 5 per cent opacity
            // is left where the halo ends.
            fill_radial(cr, 32, 32, 24, {{0, colour.with_alpha(0.6)}, {1, colour.with_alpha(0)}});
            cairo_new_path(cr);
            star(cr, 32, 32, 30, 7, 4);
            stroke_keep(cr, colour.darker(0.1), 2);
            fill_keep(cr, colour);
            cairo_new_path(cr);
            star(cr, 32, 32, 16, 4, 4);
            fill_keep(cr, pal::white);
            cairo_new_path(cr);
        };
    };
    c.add("Effect3_a", sprite(64, 64, twinkle(pal::yellow)));
    c.add("Effect3_b", sprite(64, 64, twinkle(pal::neon_cyan)));

    c.add("Effect4_a", sprite(64, 64, [](cairo_t* cr) {
              circle(cr, 32, 32, 27);
              // Opacity climbs slowly from 0.15 to 0.45 at four fifths of the radius, then quickly
              // to 0.8 at the rim, which makes the disc look like a hollow bubble.
              fill_radial(cr, 32, 32, 27,
                          {{0, pal::sky.with_alpha(0.15)},
                           {0.8, pal::sky.with_alpha(0.45)},
                           {1, pal::blue.with_alpha(0.8)}});
              cairo_new_path(cr);
              cairo_arc(cr, 32, 32, 19, M_PI * 1.1, M_PI * 1.45);
              stroke_keep(cr, pal::white.with_alpha(0.9), 4);
              cairo_new_path(cr);
          }));
    c.add("Effect4_b", sprite(64, 64, [](cairo_t* cr) {
              circle(cr, 32, 32, 22);
              stroke_keep(cr, pal::mint, 6);
              cairo_new_path(cr);
          }));
    c.add("Effect4_c", sprite(32, 32, [](cairo_t* cr) {
              circle(cr, 16, 16, 12);
              // Light from the upper left again: the far edge is 17 units from the gradient's
              // centre, beyond its radius of 15, and so is plain green.
              fill_radial(cr, 13, 12, 15, {{0, pal::grass.lighter(0.5)}, {1, pal::green}});
              cairo_new_path(cr);
          }));

    c.add("Effect5_a", sprite(64, 64, [](cairo_t* cr) { note(cr, 32, 32, 56, false, pal::coral); }));
    c.add("Effect5_b",
          sprite(64, 64, [](cairo_t* cr) { note(cr, 32, 32, 56, true, pal::purple.darker(0.15)); }));
}

} // namespace

// Has to run before add_options, whose effect icons look up the a and b piece of each effect.
void add_gameparts(Catalogue& c) {
    add_pictograms(c);
    add_effects(c);
}

} // namespace art
