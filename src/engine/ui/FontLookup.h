#pragma once
// How a font family becomes a file, the part of Fonts that differs by platform:
// fontconfig on the desktop (FontsFontconfig.cpp), the files packed into the build
// in a browser, which has no fontconfig (FontsWeb.cpp). Fonts.cpp decides what a
// missing family falls back to; a lookup only answers.
#include <functional>
#include <map>
#include <string>

namespace engine::ui::fonts {

struct Match {
    std::string file;   // "" when the platform has nothing at all
    bool exact = false; // whether the file really is the family asked for
};

using Matches = std::map<std::string, Match>; // by family

/// The platform's file for `family`; may wait for lookups started ahead.
Match lookUp(const std::string& family);
/// Starts the lookups of the default and the Latin family ahead where the platform
/// can (a thread of their own); elsewhere it does nothing and lookUp works on demand.
/// `cacheFile` keeps what a desktop lookup found between runs: while it names a file
/// for each family, still as it was, the lookup is not started at all.
void lookUpAhead(const std::string& cacheFile);
/// Waits for lookups started ahead; nothing else reads their results before it.
void settleLookups();
/// What the lookups started ahead find, as a call another thread may make to wait for
/// them; null where nothing was looked up ahead.
std::function<Matches()> lookupsAhead();
/// Forgets every answer that named `file` (which would not open), in the cache file
/// too: the next lookUp of those families asks the platform itself.
void forgetFile(const std::string& file);
/// Forgets every lookup, as at start-up (tests).
void forgetLookups();

/// Family names compare as fontconfig compares them: ignoring case and blanks.
std::string folded(const std::string& family);

/// The folder a build without fontconfig packs its font files into.
inline constexpr const char* kPackedFolder = "/fonts";
/// The packed file's name for `family` (compared folded), "" for a family not packed.
/// The build packs, for each entry, the file fontconfig chooses for that family.
std::string packedFile(const std::string& family);

} // namespace engine::ui::fonts
