#pragma once
// PNG pictures through libpng, without SDL_image (whose many decoders' libraries
// would load with the program): files are fed piece by piece, so that a decode ahead
// can be given up between two pieces at once and without a word (the program
// quitting while its pages still decode). Every PNG reads into RGBA pixels, the same
// as SDL_image gave: palette and grey images expanded, 16-bit channels cut to 8, a
// transparent colour made transparent, interlaced images put together.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/ui/SdlOwners.h"

namespace engine::ui {

enum class PngDecodeResult {
    Decoded,
    GaveUp,   // `stop` said so; nothing was decoded
    NotTaken, // no PNG, or a damaged one: `why` says what
};

/// Decodes the PNG file at `path` into a new RGBA32 surface (`out`), asking `stop` before each piece of the
/// file. Safe on any thread; nothing is printed.
PngDecodeResult decodePng(const std::string& path, const std::function<bool()>& stop, SurfacePtr& out,
                          std::string* why = nullptr);
/// The same for a PNG held in memory.
PngDecodeResult decodePngBytes(const void* bytes, std::size_t size, SurfacePtr& out,
                               std::string* why = nullptr);
/// Writes a 24- or 32-bit surface as an 8-bit RGB PNG; false, with `why`, when it cannot.
bool writePng(SDL_Surface* surface, const std::string& path, std::string& why);

} // namespace engine::ui
