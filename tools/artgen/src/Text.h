#pragma once
// Text drawn through pango with fonts found by fontconfig: the rounded
// Japanese font for kana and captions, a rounded Latin font for English.
#include <cairo.h>

#include <string>
#include <vector>

#include "Draw.h"

#include "Palette.h"

namespace art {

enum class Face { japanese, latin };

struct Ink {
    Rgba fill = pal::ink;
    Rgba outline = {0, 0, 0, 0}; // alpha 0: no outline
    double outline_width = 0;    // in reference units, drawn under the fill
    double embolden = 0;         // extra stroke in the fill colour, for weight
    std::vector<Stop> gradient;  // when set, fills left to right across the text instead of `fill`
};

// Draws `text` centred (by its inked extent) on (cx, cy). The size is the
// font's em size; it shrinks until the text fits within max_w by max_h.
void text(cairo_t* cr, const std::string& s, Face face, double size, double cx, double cy, const Ink& ink,
          double max_w = 1e9, double max_h = 1e9);

// The Face a caption in this language is drawn with.
Face face_for(bool japanese);

} // namespace art
