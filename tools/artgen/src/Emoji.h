#pragma once
#include <cairo.h>

#include <string>

namespace art {

// Renders the Twemoji picture with this code point file name (e.g. "1f34e")
// into the square (x, y, size). Throws when the SVG is missing or broken: a
// missing picture must stop the run, not ship as a blank sprite.
void emoji(cairo_t* cr, const std::string& code, double x, double y, double size);

// Where the Twemoji SVGs are; set once by main.
void set_emoji_dir(const std::string& dir);

} // namespace art
