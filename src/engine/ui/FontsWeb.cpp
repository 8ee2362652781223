// The font lookup of a browser, which has no fontconfig: the build packs the file of
// each family in FontLookup.cpp's table into the packed fonts folder, and a family is
// found there or not at all. Nothing runs ahead (there are no threads) and nothing is
// kept between runs.
#include <sys/stat.h>

#include "engine/ui/FontLookup.h"

namespace engine::ui::fonts {

Match lookUp(const std::string& family) {
    const std::string name = packedFile(family);
    if (name.empty()) return {"", false};
    const std::string file = std::string(kPackedFolder) + "/" + name;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {"", false};
    return {file, true};
}

void lookUpAhead(const std::string& /*cacheFile*/) {}

void settleLookups() {}

std::function<Matches()> lookupsAhead() { return nullptr; }

void forgetFile(const std::string& /*file*/) {}

void forgetLookups() {}

} // namespace engine::ui::fonts
