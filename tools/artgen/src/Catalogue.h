#pragma once
// Every drawable sprite by name: its size in reference units, its pivot and
// the function that paints it. The art_*.cpp files fill it, one group each.
#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Content.h"

namespace art {

// The atlas holds sprites at twice the reference scale.
constexpr int kScale = 2;

struct Drawing {
    double w = 0, h = 0;                 // reference units
    double pivot_x = 0.5, pivot_y = 0.5; // 0..1, (0, 0) = bottom-left
    std::function<void(cairo_t*)> draw;  // paints in reference units, y down, origin top-left
};

class Catalogue {
public:
    void add(const std::string& name, Drawing drawing);
    const Drawing* find(const std::string& name) const;

private:
    std::map<std::string, Drawing> drawings_;
};

// One owned ARGB32 image surface.
struct Image {
    cairo_surface_t* surface = nullptr;
    Image() = default;
    explicit Image(cairo_surface_t* s) : surface(s) {}
    Image(Image&& o) noexcept : surface(o.surface) { o.surface = nullptr; }
    Image& operator=(Image&& o) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();
    int width() const;
    int height() const;
};

// Paints one drawing into a new surface of (w, h) × kScale pixels.
Image render(const Drawing& drawing);

void add_gameparts(Catalogue& c);
void add_title(Catalogue& c);
void add_options(Catalogue& c);
void add_scenery(Catalogue& c);
void add_panels(Catalogue& c);
void add_displays(Catalogue& c);
void add_car(Catalogue& c);
void add_illustrations(Catalogue& c, const std::vector<Illustration>& table);

// Paints another sprite's drawing scaled into the box (x, y, w, h), keeping
// its proportions and centring it: option icons reuse the car's own art.
void paint_into(cairo_t* cr, const Drawing& drawing, double x, double y, double w, double h);

// The drawing of an already added sprite; throws when it is not there yet.
const Drawing& need(const Catalogue& c, const std::string& name);

} // namespace art
