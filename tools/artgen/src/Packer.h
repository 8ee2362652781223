#pragma once
// Packs rectangles into pages with a bottom-left skyline: good enough density
// for a few hundred sprites, and the same input always gives the same layout.
#include <vector>

namespace art {

struct Placement {
    int page = 0, x = 0, y = 0; // top-left of the rectangle, padding excluded
};

// Sizes are in pixels; every rectangle keeps `pad` transparent pixels on each
// side. Throws when a rectangle is larger than a page.
std::vector<Placement> pack(const std::vector<std::pair<int, int>>& sizes, int page_w, int page_h, int pad);

} // namespace art
