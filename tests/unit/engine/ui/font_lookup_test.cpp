// The table of packed font families (a build without fontconfig finds its fonts
// only there) and how family names compare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontLookup.h"
#include "engine/ui/Fonts.h"

namespace engine::ui::fonts {
namespace {

TEST(FontLookup, FindsThePackedFileOfAFamilyWrittenAsFontconfigComparesIt) {
    struct Case {
        std::string family;
        std::string file;
    };
    const std::vector<Case> cases = {
        {kDefaultFamily, "MotoyaLMaru.ttf"},
        {kLatinFamily, "Comfortaa.ttf"},
        {"motoyalmaru", "MotoyaLMaru.ttf"},
        {"Motoya L Maru", "MotoyaLMaru.ttf"},
        {"COMFORTAA", "Comfortaa.ttf"},
        {"DejaVu Sans", ""},
        {"", ""},
        {"MotoyaLMaru3", ""}, // a prefix is not the family
        {"Comfort", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packedFile(c.family), c.file) << "family \"" << c.family << "\"";
}

TEST(FontLookup, FoldsOnlyCaseAndBlanks) {
    EXPECT_EQ(folded(" Motoya L\tMaru "), "motoyal\tmaru");
    // Bytes beyond ASCII (a Japanese family name in UTF-8) stay as they are.
    EXPECT_EQ(folded("\xe3\x83\xa2"
                     "ABC"),
              "\xe3\x83\xa2"
              "abc");
}

} // namespace
} // namespace engine::ui::fonts
