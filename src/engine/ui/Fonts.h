#pragma once
// Fonts by family name, opened through SDL2_ttf, one face a font file kept open for
// the rest of the run and set to each size as it is asked for. The desktop finds a family's file with
// fontconfig, a browser among the files packed into the build (FontLookup.h).
#include <cstddef>
#include <string>

#include <SDL_ttf.h>

namespace engine::ui::fonts {

/// The family used when none is named, or when the named one is not installed: it
/// covers Japanese as well as Latin text.
inline constexpr const char* kDefaultFamily = "MotoyaLMaru";
/// The rounded Latin family.
inline constexpr const char* kLatinFamily = "Comfortaa";

/// Starts fontconfig and looks up the default and the Latin family on a thread of
/// its own, so that the first text need not wait for them; the first of the calls
/// below waits for it. In a browser (or never called) they look up on first use.
/// With `cacheFile` (the desktop's): when it names a file for each of them, still
/// there and unchanged, fontconfig is not needed at all; otherwise what the lookup
/// finds is written there.
void prepareAhead(const std::string& cacheFile = "");
/// Closes every font and forgets every lookup, as at start-up (tests).
void forget();
/// The font file of an installed family ("" or a missing family: the default one;
/// a missing family is logged once). Empty when the platform finds nothing at all.
std::string fileFor(const std::string& family);
/// The family's font set to that pixel size, until the next call (the file's one face,
/// opened once); null (logged once) when it cannot be opened.
TTF_Font* get(const std::string& family, int pixelSize);
/// Rasterises a line of text (white, as the Text component draws it) in the family at
/// that pixel size on a thread of its own, with a font of its own, once the lookup of
/// prepareAhead() has found the file. A few at a time; a picture not taken within a
/// couple of seconds is dropped. Does nothing without threads or without that lookup,
/// nor once get() has the family's face open: a line then costs a tenth of a
/// millisecond in place, less than a thread and a face of its own.
void rasteriseAhead(const std::string& text, const std::string& family, int pixelSize);
/// The picture rasteriseAhead() made of exactly that text, family and size (waiting
/// for it), now the caller's; null when none was asked for or it could not be made.
SDL_Surface* takeRasterised(const std::string& text, const std::string& family, int pixelSize);
/// How many fonts get() keeps open: one for each font file shown so far (two: the
/// default and the Latin family's).
std::size_t openCount();
/// Closes every font; the platform layer calls it before TTF_Quit.
void closeAll();

} // namespace engine::ui::fonts
