#pragma once
// The program's icon for the desktop menu: elevator doors under an up and a down
// arrow, drawn on its own, apart from the atlas.
#include <string>

namespace art {

/// Writes elevator-toy.svg and elevator-toy-<N>.png (256 and 48 pixels) into `dir`.
void write_icons(const std::string& dir);

} // namespace art
