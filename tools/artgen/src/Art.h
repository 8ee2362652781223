#pragma once
// Shared pieces of the drawings: how a sprite is declared, and the few
// shapes several groups use (badges, arrows, notes).
#include <string>

#include "Catalogue.h"
#include "Draw.h"
#include "Text.h"

namespace art {

inline Drawing sprite(double w, double h, std::function<void(cairo_t*)> draw, double px = 0.5,
                      double py = 0.5) {
    Drawing s;
    s.w = w;
    s.h = h;
    s.pivot_x = px;
    s.pivot_y = py;
    s.draw = std::move(draw);
    return s;
}

// A drawing laid out in a w × h design space but stored k times that size,
// for pieces that are never shown as large as they are easiest to draw.
inline Drawing scaled_sprite(double w, double h, double k, std::function<void(cairo_t*)> draw) {
    return sprite(w * k, h * k, [k, draw](cairo_t* cr) {
        cairo_scale(cr, k, k);
        draw(cr);
    });
}

inline Ink ink_of(const Rgba& fill, const Rgba& outline = {0, 0, 0, 0}, double outline_w = 0,
                  double bold = 0) {
    Ink k;
    k.fill = fill;
    k.outline = outline;
    k.outline_width = outline_w;
    k.embolden = bold;
    return k;
}

// A round, glossy, softly shadowed button face.
void round_badge(cairo_t* cr, double cx, double cy, double r, const Rgba& top, const Rgba& bottom,
                 const Rgba& rim);

// The doors pictogram: a bar in the middle and two arrows pointing away from
// it (open) or towards it (close).
void door_arrows(cairo_t* cr, double cx, double cy, double size, bool open, const Rgba& fill,
                 const Rgba& outline = {0, 0, 0, 0}, double outline_w = 0);

// A musical note: one head (single) or two joined heads (double).
void note(cairo_t* cr, double cx, double cy, double size, bool twin, const Rgba& fill);

// A simple camera pictogram.
void camera_icon(cairo_t* cr, double cx, double cy, double size, const Rgba& body, const Rgba& lens);

} // namespace art
