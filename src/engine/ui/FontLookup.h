#pragma once
// How a font family becomes a file, the part of Fonts that differs by platform:
// fontconfig on the desktop (FontsFontconfig.cpp), the files packed into the build
// in a browser, which has no fontconfig (FontsWeb.cpp). Fonts.cpp decides what a
// missing family falls back to; a lookup only answers.
#include <string>

namespace engine::ui::fonts {

struct Match {
    std::string file;   // "" when the platform has nothing at all
    bool exact = false; // whether the file really is the family asked for
};

/// The platform's file for `family`; may wait for lookups started ahead.
Match lookUp(const std::string& family);
/// Starts the lookups of the default and the Latin family ahead where the platform
/// can (a thread of their own); elsewhere it does nothing and lookUp works on demand.
void lookUpAhead();
/// Waits for lookups started ahead; nothing else reads their results before it.
void settleLookups();

/// Family names compare as fontconfig compares them: ignoring case and blanks.
std::string folded(const std::string& family);

/// The folder a build without fontconfig packs its font files into.
inline constexpr const char* kPackedFolder = "/fonts";
/// The packed file's name for `family` (compared folded), "" for a family not packed.
/// The build packs, for each entry, the file fontconfig chooses for that family.
std::string packedFile(const std::string& family);

} // namespace engine::ui::fonts
