// The desktop icon. It is drawn in a 256-unit square and scaled to each size, so
// the shapes stay bold enough to read at 48 pixels.
#include "Icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <filesystem>
#include <stdexcept>

#include "Draw.h"

namespace art {
namespace {

using namespace pal;
constexpr double kSide = 256;

// The tile's sky, filling the path.
void fill_sky(cairo_t* cr, double y0, double y1) {
    fill_vertical(cr, y0, y1, {{0, sky}, {1, blue}});
    cairo_new_path(cr);
}

// The doors and the floor lamp, on whatever lies beneath.
void draw_picture(cairo_t* cr) {
    // The doorway and its two doors, a slit between them.
    round_rect(cr, 56, 92, 144, 140, 14);
    fill_keep(cr, navy);
    cairo_new_path(cr);
    for (double x : {64.0, 130.0}) {
        round_rect(cr, x, 100, 62, 132, 6);
        fill_vertical(cr, 100, 232, {{0, cream}, {1, hex(0xdfe7f2)}});
        stroke_keep(cr, ink, 3);
        cairo_new_path(cr);
    }
    // The floor lamp above: up and down.
    round_rect(cr, 78, 28, 100, 52, 26);
    fill_keep(cr, navy);
    cairo_new_path(cr);
    triangle(cr, 104, 58, 18, -90);
    fill_keep(cr, yellow);
    cairo_new_path(cr);
    triangle(cr, 152, 50, 18, 90);
    fill_keep(cr, coral);
    cairo_new_path(cr);
}

void draw_icon(cairo_t* cr) {
    round_rect(cr, 8, 8, 240, 240, 48);
    fill_sky(cr, 8, 248);
    draw_picture(cr);
}

// For a launcher that cuts its own shape (Android's maskable icons, iOS's home screen):
// the sky to every edge, the picture shrunk into the middle 80 %, the part no mask cuts.
void draw_full_bleed(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    fill_sky(cr, 0, kSide);
    cairo_save(cr);
    cairo_translate(cr, kSide * 0.1, kSide * 0.1);
    cairo_scale(cr, 0.8, 0.8);
    draw_picture(cr);
    cairo_restore(cr);
}

void write_png(const std::string& file, int px, void (*draw)(cairo_t*) = draw_icon) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, px / kSide, px / kSide);
    draw(cr);
    cairo_destroy(cr);
    const auto status = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file);
}

void write_svg(const std::string& svg) {
    cairo_surface_t* s = cairo_svg_surface_create(svg.c_str(), kSide, kSide);
    cairo_t* cr = cairo_create(s);
    draw_icon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    const auto status = cairo_surface_status(s);
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + svg);
}
} // namespace

void write_icons(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int px : {256, 48})
        write_png(dir + "/elevator-toy-" + std::to_string(px) + ".png", px);
    write_svg(dir + "/elevator-toy.svg");
}

void write_web_icons(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int px : {192, 512})
        write_png(dir + "/icon-" + std::to_string(px) + ".png", px);
    write_png(dir + "/icon-maskable-512.png", 512, draw_full_bleed);
    write_png(dir + "/apple-touch-icon.png", 180, draw_full_bleed);
    write_png(dir + "/favicon-32.png", 32);
    write_svg(dir + "/favicon.svg");
}

} // namespace art
