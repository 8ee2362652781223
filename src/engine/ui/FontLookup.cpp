// The platform-free half of the font lookup: comparing family names, and the table
// of the families a build without fontconfig packs. src/CMakeLists.txt reads the
// table's lines to know what to pack, so each entry stays on a line of its own.
#include "engine/ui/FontLookup.h"

#include <cctype>

namespace engine::ui::fonts {
namespace {

struct Packed {
    const char* family;
    const char* file;
};

// clang-format off
constexpr Packed kPacked[] = {
    {"MotoyaLMaru", "MotoyaLMaru.ttf"},
    {"Comfortaa", "Comfortaa.ttf"},
};
// clang-format on

} // namespace

std::string folded(const std::string& family) {
    std::string out;
    for (char c : family)
        if (c != ' ') out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string packedFile(const std::string& family) {
    const std::string wanted = folded(family);
    for (const Packed& p : kPacked)
        if (folded(p.family) == wanted) return p.file;
    return "";
}

} // namespace engine::ui::fonts
