/*
 * Builds paths and paints them with flat colours, gradients and strokes. The shape functions only
 * append a closed sub-path to the current path, and the fill and stroke helpers keep that path so
 * that several can be layered on it. Callers therefore have to clear the path before starting the
 * next shape, or the old one is painted again.
 */
#include "Draw.h"

#include <cmath>
#include <utility>

namespace art {

void set(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void round_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Half the shorter side is the largest radius that fits: a 40 × 10 box asked for 8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo_arc would first draw a line from the current point to the
    // start of the arc.
    cairo_new_sub_path(cr);
    // The arcs run clockwise from the top right corner, and cairo joins each to the next with a
    // straight edge.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

namespace {
// One closed sub-path through the n points that pointAt(i) gives.
template <class PointAt> void closedPath(cairo_t* cr, int n, PointAt pointAt) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        const auto [x, y] = pointAt(i);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}
} // namespace

// Corners alternate between the outer and inner radius, so 5 points give 10 corners 36 degrees
// apart. With y pointing down, the default -90 puts the first tip at the top.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rot_deg) {
    // Rounded joins keep the points soft, as everything in the toy is.
    closedPath(cr, points * 2, [&](int i) {
        double a = rot_deg * M_PI / 180 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    });
}

// Two mirrored curves, from the bottom tip at 0.45 s below the centre up to the notch at 0.3 s
// above it, and back.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

// The first corner lies in the direction dir_deg, so -90 points up and 90 points down.
void triangle(cairo_t* cr, double cx, double cy, double size, double dir_deg) {
    closedPath(cr, 3, [&](int i) {
        double a = (dir_deg + i * 120) * M_PI / 180;
        return std::pair{cx + size * std::cos(a), cy + size * std::sin(a)};
    });
}

static void add_stops(cairo_pattern_t* p, const std::vector<Stop>& stops) {
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
}

// Takes over the pattern: the context holds its own reference as the source, so the caller's can
// be dropped here.
static void fill_with(cairo_t* cr, cairo_pattern_t* p, const std::vector<Stop>& stops) {
    add_stops(p, stops);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fill_vertical(cairo_t* cr, double y0, double y1, const std::vector<Stop>& stops) {
    fill_with(cr, cairo_pattern_create_linear(0, y0, 0, y1), stops);
}

void fill_horizontal(cairo_t* cr, double x0, double x1, const std::vector<Stop>& stops) {
    fill_with(cr, cairo_pattern_create_linear(x0, 0, x1, 0), stops);
}

void fill_radial(cairo_t* cr, double cx, double cy, double r, const std::vector<Stop>& stops) {
    fill_with(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, r), stops);
}

void fill_keep(cairo_t* cr, const Rgba& c) {
    set(cr, c);
    cairo_fill_preserve(cr);
}

// The line is centred on the path, so half of the width falls inside the shape.
void stroke_keep(cairo_t* cr, const Rgba& c, double width) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    cairo_save(cr);
    round_rect(cr, x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.42, r * 0.8);
    fill_vertical(cr, y, y + h * 0.5, {{0, pal::white.with_alpha(strength)}, {1, pal::white.with_alpha(0)}});
    // fill_vertical keeps the band's path and cairo_restore does not bring back an earlier one, so
    // it is cleared by hand. Any path the caller had before gloss is gone too.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The picture is recorded once in a group, then stamped in the outline colour in 24 directions, 15
// degrees apart, at the full and at half the radius. The inner ring fills the gap that thin
// strokes would leave between themselves and the outer ring.
void sticker(cairo_t* cr, const std::function<void()>& paint, double radius, const Rgba& colour) {
    cairo_push_group(cr);
    paint();
    cairo_pattern_t* art = cairo_pop_group(cr);
    const int steps = 24;
    for (double r : {radius, radius * 0.5}) {
        for (int i = 0; i < steps; ++i) {
            double a = i * 2 * M_PI / steps;
            cairo_save(cr);
            cairo_translate(cr, r * std::cos(a), r * std::sin(a));
            set(cr, colour);
            // Masking uses just the picture's alpha, so each stamp is a flat silhouette in the
            // outline colour.
            cairo_mask(cr, art);
            cairo_restore(cr);
        }
    }
    // The picture itself goes on last, over the stamps.
    cairo_set_source(cr, art);
    cairo_paint(cr);
    cairo_pattern_destroy(art);
}

} // namespace art
