#pragma once
// The program's icon for the desktop menu and the browser's home screen: elevator doors
// under an up and a down arrow, drawn on its own, apart from the atlas.
#include <string>

namespace art {

/// Writes elevator-toy.svg and elevator-toy-<N>.png (256 and 48 pixels) into `dir`.
void write_icons(const std::string& dir);
/// Writes the browser build's icons into `dir`: icon-192.png and icon-512.png (the tile),
/// icon-maskable-512.png and apple-touch-icon.png (180 px; the sky to the edges, for
/// launchers that cut their own shape), favicon-32.png and favicon.svg.
void write_web_icons(const std::string& dir);

} // namespace art
