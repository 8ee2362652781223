#pragma once
// PNG pictures through libpng, without SDL_image (whose many decoders' libraries
// would load with the program): files are fed piece by piece, so that a decode ahead
// can be given up between two pieces at once and without a word (the program
// quitting while its pages still decode). Every PNG reads into RGBA pixels, the same
// as SDL_image gave: palette and grey images expanded, 16-bit channels cut to 8, a
// transparent colour made transparent, interlaced images put together.
//
// One rule says which sizes are taken (pngSizeRefusal): the header check that sizes a
// texture without decoding it and the decoder itself both ask it, so nothing the header
// check refuses is ever decoded. Files are read through the bounded reader (atlas pages).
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

/// The largest side and the most pixels a picture may have: a page decodes to 4 bytes
/// a pixel, and SDL addresses a surface's bytes with an int.
constexpr long kMaxPngSide = 1L << 14;
constexpr long long kMaxPngPixels = 1LL << 26; // 256 MB of pixels
/// Why a picture of that size is refused (one phrase), or empty when it is taken.
std::string pngSizeRefusal(long w, long h);

enum class PngHeader {
    Taken,   // `w` and `h` set
    NotPng,  // no PNG signature and header: only a decode can tell what it is
    Refused, // a PNG whose size is refused, or a file that cannot be read: `why` says which
};
/// The size the PNG file at `path` declares in its header, without decoding it.
PngHeader readPngHeader(const std::string& path, int& w, int& h, std::string& why);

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
