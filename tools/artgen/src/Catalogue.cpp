/*
 * Stores drawings by name and turns them into pixels, either on a surface of their own through
 * render or inside another picture through paint_into. Image owns its cairo surface and hands it
 * on by moving, so each surface is destroyed once.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

// emplace leaves an existing entry alone and reports false, which turns a repeated name into an
// error.
void Catalogue::add(const std::string& name, Drawing drawing) {
    if (!drawings_.emplace(name, std::move(drawing)).second)
        throw std::runtime_error("sprite drawn twice: " + name);
}

// The pointer stays valid while more sprites are added, because map nodes do not move.
const Drawing* Catalogue::find(const std::string& name) const {
    auto it = drawings_.find(name);
    return it == drawings_.end() ? nullptr : &it->second;
}

Image& Image::operator=(Image&& o) noexcept {
    if (this != &o) {
        if (surface) cairo_surface_destroy(surface);
        surface = o.surface;
        o.surface = nullptr;
    }
    return *this;
}

Image::~Image() {
    if (surface) cairo_surface_destroy(surface);
}

int Image::width() const { return cairo_image_surface_get_width(surface); }
int Image::height() const { return cairo_image_surface_get_height(surface); }

Image render(const Drawing& drawing) {
    // Rounding up keeps a fractional edge: 10.3 units become 20.6 and then 21 pixels.
    int w = int(std::ceil(drawing.w * kScale)), h = int(std::ceil(drawing.h * kScale));
    Image img(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(img.surface);
    cairo_scale(cr, kScale, kScale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    drawing.draw(cr);
    // Cairo errors stick to the context, so one check after drawing covers every call, but it must
    // be read before the destroy.
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(st));
    cairo_surface_flush(img.surface);
    return img;
}

void paint_into(cairo_t* cr, const Drawing& drawing, double x, double y, double w, double h) {
    // The smaller ratio wins: a 100 × 50 drawing in a 60 × 60 box gets k = 0.6, becomes 60 × 30
    // and sits 15 down.
    double k = std::min(w / drawing.w, h / drawing.h);
    cairo_save(cr);
    cairo_translate(cr, x + (w - drawing.w * k) / 2, y + (h - drawing.h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_rectangle(cr, 0, 0, drawing.w, drawing.h);
    cairo_clip(cr);
    drawing.draw(cr);
    cairo_restore(cr);
}

const Drawing& need(const Catalogue& c, const std::string& name) {
    const Drawing* s = c.find(name);
    if (!s) throw std::runtime_error("drawing needs sprite " + name + " first");
    return *s;
}

} // namespace art
