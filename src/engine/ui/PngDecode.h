#pragma once
// The background decode of an atlas page: libpng fed the file piece by piece, so
// that a decode can be given up between two pieces at once and without a word (the
// program quitting while its pages still decode). It reads the common page formats
// (8-bit RGB and RGBA, not interlaced, no transparent colour) into the same RGBA
// pixels as SDL_image; anything else, and every fault, it leaves to SDL_image.
#include <functional>
#include <string>

#include "engine/ui/SdlOwners.h"

namespace engine::ui {

enum class PngDecodeResult {
    Decoded,
    GaveUp,   // `stop` said so; nothing was decoded
    NotTaken, // another format, or a fault: SDL_image is to decode it
};

/// Decodes the PNG file at `path` into a new RGBA32 surface (`out`), asking `stop` before each piece of the
/// file. Safe on any thread.
PngDecodeResult decodePng(const std::string& path, const std::function<bool()>& stop, SurfacePtr& out);

} // namespace engine::ui
