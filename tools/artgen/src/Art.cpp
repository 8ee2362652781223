/*
 * Draws small icons into a cairo context as layers of filled and stroked shapes, later layers
 * covering earlier ones. Dimensions are fractions of the radius or size passed in, so the pictures
 * scale as a whole. The context's current path is shared by the helpers, and cairo_new_path after
 * a finished shape keeps it out of the next fill or stroke.
 */
#include "Art.h"

#include <cmath>

namespace art {

void round_badge(cairo_t* cr, double cx, double cy, double r, const Rgba& top, const Rgba& bottom,
                 const Rgba& rim) {
    soft_shadow(
        cr, [&] { circle(cr, cx, cy, r * 0.96); }, r * 0.06, r * 0.06, pal::ink.with_alpha(0.35));
    circle(cr, cx, cy, r);
    fill_vertical(cr, cy - r, cy + r, {{0, top}, {1, bottom}});
    cairo_new_path(cr);
    circle(cr, cx, cy, r - r * 0.05);
    stroke_keep(cr, rim, r * 0.1);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    // With y down, cairo's angles run clockwise and 1.5 pi is the top, so this arc is a highlight
    // across the upper part.
    cairo_arc(cr, cx, cy - r * 0.05, r * 0.78, M_PI * 1.12, M_PI * 1.88);
    set(cr, pal::white.with_alpha(0.55));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void door_arrows(cairo_t* cr, double cx, double cy, double s, bool open, const Rgba& fill,
                 const Rgba& outline, double outline_w) {
    // The path is built by a lambda because it is needed twice, for the outline and for the fill.
    auto shapes = [&] {
        round_rect(cr, cx - s * 0.06, cy - s * 0.42, s * 0.12, s * 0.84, s * 0.06);
        for (int side : {-1, 1}) {
            double dir = open ? (side < 0 ? 180 : 0) : (side < 0 ? 0 : 180);
            triangle(cr, cx + side * s * 0.3, cy, s * 0.2, dir);
        }
    };
    // Each piece is stroked as well as filled so the triangles get round tips.
    if (outline.a > 0 && outline_w > 0) {
        shapes();
        // The fill below has its own stroke of 0.06 s, so the outline adds twice its width to
        // that. For s = 100 and a width of 4, it reaches 7 beyond the shape, the fill 3, and 4
        // remain visible.
        stroke_keep(cr, outline, s * 0.06 + outline_w * 2);
        cairo_new_path(cr);
    }
    shapes();
    stroke_keep(cr, fill, s * 0.06);
    fill_keep(cr, fill);
    cairo_new_path(cr);
}

void note(cairo_t* cr, double cx, double cy, double s, bool twin, const Rgba& fill) {
    auto head = [&](double hx, double hy) {
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, 1.0, 0.72);
        circle(cr, 0, 0, s * 0.16);
        // The path keeps its tilted, flattened form after the restore; restoring before painting
        // keeps the scale off later drawing.
        cairo_restore(cr);
        fill_keep(cr, fill);
        cairo_new_path(cr);
    };
    auto stem = [&](double sx, double top, double bottom) {
        cairo_move_to(cr, sx, bottom);
        cairo_line_to(cr, sx, top);
        stroke_keep(cr, fill, s * 0.07);
        cairo_new_path(cr);
    };
    if (!twin) {
        head(cx - s * 0.12, cy + s * 0.28);
        // Each stem stands 0.14 s right of its head's centre, inside the head's radius of 0.16 s,
        // so the two join without a gap. Move them together.
        stem(cx + s * 0.02, cy - s * 0.38, cy + s * 0.26);
        cairo_move_to(cr, cx + s * 0.02, cy - s * 0.38);
        cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.2, cx + s * 0.34, cy - s * 0.16, cx + s * 0.26,
                       cy + s * 0.04);
        stroke_keep(cr, fill, s * 0.08);
        cairo_new_path(cr);
        return;
    }
    head(cx - s * 0.26, cy + s * 0.3);
    head(cx + s * 0.18, cy + s * 0.22);
    stem(cx - s * 0.12, cy - s * 0.3, cy + s * 0.28);
    stem(cx + s * 0.32, cy - s * 0.38, cy + s * 0.2);
    // The beam uses the same end points as the two stem tops above.
    cairo_move_to(cr, cx - s * 0.12, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.38);
    stroke_keep(cr, fill, s * 0.12);
    cairo_new_path(cr);
}

void camera_icon(cairo_t* cr, double cx, double cy, double s, const Rgba& body, const Rgba& lens) {
    round_rect(cr, cx - s * 0.2, cy - s * 0.34, s * 0.4, s * 0.16, s * 0.05);
    fill_keep(cr, body);
    cairo_new_path(cr);
    // The body starts at -0.24 s, above the lower end of the hump at -0.18 s, so the two merge
    // into one outline.
    round_rect(cr, cx - s * 0.48, cy - s * 0.24, s * 0.96, s * 0.6, s * 0.14);
    fill_keep(cr, body);
    cairo_new_path(cr);
    circle(cr, cx, cy + s * 0.06, s * 0.21);
    fill_keep(cr, lens);
    stroke_keep(cr, pal::white, s * 0.06);
    cairo_new_path(cr);
    circle(cr, cx - s * 0.06, cy, s * 0.06);
    fill_keep(cr, pal::white.with_alpha(0.8));
    cairo_new_path(cr);
}

} // namespace art
