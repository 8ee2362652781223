#pragma once
// Small drawing vocabulary over cairo, in reference units (the surfaces are
// scaled so that one unit is two pixels).
#include <cairo.h>

#include <functional>
#include <vector>

#include "Palette.h"

namespace art {

struct Stop {
    double at;
    Rgba colour;
};

void set(cairo_t* cr, const Rgba& c);
void round_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rot_deg = -90);
void heart(cairo_t* cr, double cx, double cy, double size);
void triangle(cairo_t* cr, double cx, double cy, double size, double dir_deg);

// Fills the current path with a vertical gradient from y0 to y1 and keeps the path.
void fill_vertical(cairo_t* cr, double y0, double y1, const std::vector<Stop>& stops);
void fill_horizontal(cairo_t* cr, double x0, double x1, const std::vector<Stop>& stops);
void fill_radial(cairo_t* cr, double cx, double cy, double r, const std::vector<Stop>& stops);
void fill_keep(cairo_t* cr, const Rgba& c);
void stroke_keep(cairo_t* cr, const Rgba& c, double width);

// A soft drop shadow under the path that `shape` draws: blurred by stacking
// widening translucent strokes, which is enough for the soft look we want.
template <typename Shape>
void soft_shadow(cairo_t* cr, Shape shape, double dy, double spread, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        shape();
        set(cr, c.with_alpha(c.a / steps));
        cairo_set_line_width(cr, spread * i / steps * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A glossy highlight band across the upper part of a rounded shape.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength);

// Draws `paint` with a solid outline of `radius` around everything it inks,
// like a sticker cut out with a white border.
void sticker(cairo_t* cr, const std::function<void()>& paint, double radius, const Rgba& colour);

} // namespace art
