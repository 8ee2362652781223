#pragma once
#include <string>
#include <vector>

#include "Catalogue.h"

namespace art {

struct Drawn {
    std::string name;
    const Drawing* drawing;
    Image image;
    std::string note; // shown under the name on the contact sheet (an illustration's word)
};

struct AtlasStats {
    int pages = 0;
    long long page_pixels = 0;
};

// Packs the drawn sprites into pages "gameparts_N.png" in dir and writes the
// index "gameparts.json" beside them.
AtlasStats write_atlas(const std::vector<Drawn>& sprites, const std::string& dir);

} // namespace art
