#pragma once
// The character set SDL's message box draws with. On X11 SDL opens the box under the
// locale the environment names (it calls setlocale(LC_ALL, "") around the box) and
// builds a font set for that locale's characters; under the plain C locale, as in a
// session with LANG unset or LANG=C, X has no font set for UTF-8 text and the box never
// opens. The program itself never sets a locale, so only the box (and a browser the
// toy starts) read this.

namespace engine::utf8locale {

/// Where the environment names a locale whose characters are not UTF-8, names the C
/// library's own C.UTF-8 instead for character types (LC_ALL when that is set, else
/// LC_CTYPE): the same as C for numbers, sorting and messages. Call before any other
/// thread exists, as it changes the environment.
void ensureForMessageBoxes();

} // namespace engine::utf8locale
