/*
 * Draws a numbered overview of the sprites on one white sheet and saves it as a PNG. Each cell
 * takes its column and row from the sprite's index, shows the picture over a checkerboard and puts
 * the number, name and optional note below.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <stdexcept>

#include "Draw.h"
#include "Text.h"

namespace art {

namespace {

constexpr int kCols = 16;
// A cell is 150 wide and 194 high with its label strip; the picture square inside it is 124.
constexpr double kCell = 150, kPic = 124, kLabel = 44;

// The clip trims the last squares, since 124 / 8 is 15.5 and the loops run to 16.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const double sq = 8;
    for (int j = 0; j * sq < h; ++j)
        for (int i = 0; i * sq < w; ++i) {
            set(cr, ((i + j) % 2) ? hex(0xdde1e6) : hex(0xf4f6f8));
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

} // namespace

void write_contact_sheet(const std::vector<Drawn>& sprites, const std::string& path) {
    // Rounds up, so 17 sprites take (17 + 15) / 16 = 2 rows.
    int rows = int((sprites.size() + kCols - 1) / kCols);
    int W = int(kCols * kCell), H = int(rows * (kCell + kLabel));
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(sheet);
    set(cr, pal::white);
    cairo_paint(cr);
    for (size_t i = 0; i < sprites.size(); ++i) {
        // The division is done on integers to drop the remainder: sprite 17 lands in column 1, row
        // 1, at x 150, y 194.
        double x = double(i % kCols) * kCell, y = double(i / kCols) * (kCell + kLabel);
        double px = x + (kCell - kPic) / 2, py = y + 8;
        checker(cr, px, py, kPic, kPic);
        const Image& img = sprites[i].image;
        // The 1.0 stops small sprites from being enlarged; a 248 × 124 image is halved to 124 × 62
        // and centred 31 down.
        double k = std::min({kPic / img.width(), kPic / img.height(), 1.0});
        double dw = img.width() * k, dh = img.height() * k;
        cairo_save(cr);
        cairo_translate(cr, px + (kPic - dw) / 2, py + (kPic - dh) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, img.surface, 0, 0);
        // The filter belongs to the current source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        Ink ink;
        ink.fill = pal::ink;
        Ink word_ink;
        word_ink.fill = pal::coral.darker(0.2);
        text(cr, std::to_string(i), Face::latin, 13, x + kCell / 2, py + kPic + 12, ink, kCell - 6);
        text(cr, sprites[i].name, Face::latin, 10, x + kCell / 2, py + kPic + 29, ink, kCell - 6);
        if (!sprites[i].note.empty())
            text(cr, sprites[i].note, Face::japanese, 12, x + kCell / 2, py + kPic + 45, word_ink, kCell - 6);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
    cairo_surface_destroy(sheet);
}

} // namespace art
