/*
 * Lays a string out with pango, shrinks it when it exceeds the allowed box and paints the glyph
 * outlines as a cairo path centred on a point. A layout is measured at the requested size and, if
 * too large, rebuilt smaller and measured again. Outline, weight and fill then go over the same
 * path in that order, each covering part of the one before.
 */
#include "Text.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "Draw.h"

namespace art {

namespace {

const char* family(Face f) { return f == Face::japanese ? "MotoyaLMaru" : "Comfortaa Bold"; }

PangoLayout* make_layout(cairo_t* cr, const std::string& s, Face face, double size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    // Without hinting the glyph measures grow in proportion to the size, which the single shrink
    // step in text() relies on.
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    cairo_font_options_destroy(fo);
    PangoFontDescription* desc = pango_font_description_from_string(family(face));
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}

} // namespace

Face face_for(bool japanese) { return japanese ? Face::japanese : Face::latin; }

void text(cairo_t* cr, const std::string& s, Face face, double size, double cx, double cy, const Ink& ink,
          double max_w, double max_h) {
    PangoLayout* layout = make_layout(cr, s, face, size);
    PangoRectangle inked, logical;
    pango_layout_get_extents(layout, &inked, &logical);
    double w = double(inked.width) / PANGO_SCALE, h = double(inked.height) / PANGO_SCALE;
    // The 1e-3 floor avoids a division by zero for blank text. Ink 84 wide with max_w 42 gives
    // 0.5, so size 54 becomes 27; smaller text is never enlarged.
    double fit = std::min({1.0, max_w / std::max(w, 1e-3), max_h / std::max(h, 1e-3)});
    if (fit < 1.0) {
        g_object_unref(layout);
        layout = make_layout(cr, s, face, size * fit);
        pango_layout_get_extents(layout, &inked, &logical);
    }
    double x = cx - (inked.x + inked.width / 2.0) / PANGO_SCALE;
    double y = cy - (inked.y + inked.height / 2.0) / PANGO_SCALE;

    cairo_save(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    // A stroke straddles the path, so the width is doubled: outline 4 with embolden 1.5 strokes
    // 9.5, and 4 units stay visible outside the emboldened fill.
    if (ink.outline.a > 0 && ink.outline_width > 0)
        stroke_keep(cr, ink.outline, ink.outline_width * 2 + ink.embolden);
    if (ink.gradient.empty()) {
        if (ink.embolden > 0) stroke_keep(cr, ink.fill, ink.embolden);
        fill_keep(cr, ink.fill);
    } else {
        // The gradient runs over the inked width, so its end stops fall on the outer edges of the
        // text.
        double x0 = x + double(inked.x) / PANGO_SCALE;
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x0 + double(inked.width) / PANGO_SCALE, 0);
        for (const auto& s : ink.gradient)
            cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, ink.embolden);
        if (ink.embolden > 0) cairo_stroke_preserve(cr);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

} // namespace art
