// The one table of illustrations (tools/content/illustrations.json) is what keeps the
// pictures and the voices from drifting apart: picture i of a set is named by clip
// i + 1 (digits by clip i), and both exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/toolkit/ListSA.h"
#include "game/toolkit/libGame.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The expected values for one set. The test builds the names of its sprites and clips from the two
// prefixes and the picture's number.
struct Set {
    const char* name;
    std::size_t count;
    const char* spritePrefix;
    const char* voicePrefix;
    int firstNumber; // digits start at 0, every other set at 1
};

// Rows are compared with the table by position, so both must list the sets in the same order. A
// set added to the JSON needs a row here too, or the size check fails.
const Set kSets[] = {
    {"fruits", 13, "Illust_Fruits_", "se_illust_fruits_", 1},
    {"vegetables", 16, "Illust_Vegetable_", "se_illust_vegetable_", 1},
    {"hiragana", 46, "Illust_Hiragana_", "se_illust_hiragana_", 1},
    {"alphabet", 26, "Illust_Alphabet_", "se_illust_alphabet_", 1},
    {"numbers", 10, "Illust_Number_", "se_illust_number_", 0},
};

json table() {
    std::ifstream in(std::string(ELEVATOR_ASSETS_DIR) + "/../tools/content/illustrations.json");
    // Exceptions are off, so a missing or malformed file yields a discarded value instead of a
    // throw. The tests catch that with is_object().
    return json::parse(in, nullptr, false);
}

bool inAtlasList(const std::string& name) {
    return std::find(ListSA::list_sa.begin(), ListSA::list_sa.end(), name) != ListSA::list_sa.end();
}

TEST(IllustrationTable, EverySetInTheOrderOfThePictureArrays) {
    const json t = table();
    ASSERT_TRUE(t.is_object()) << "the table must be readable JSON";
    ASSERT_EQ(t["sets"].size(), std::size(kSets));
    for (std::size_t s = 0; s < std::size(kSets); ++s) {
        const Set& want = kSets[s];
        const json& set = t["sets"][s];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(set["set"], want.name);
        EXPECT_EQ(set["voice_prefix"], want.voicePrefix);
        // Has to stop the test on a mismatch, because the loop below indexes a const json array,
        // where going past the end is undefined.
        ASSERT_EQ(set["items"].size(), want.count);
        for (std::size_t i = 0; i < want.count; ++i) {
            const json& item = set["items"][i];
            // Picture 0 of the fruits gets 1, picture 0 of the numbers gets 0.
            const int n = static_cast<int>(i) + want.firstNumber;
            // Digit sprites carry the plain number, while the other sprites and the clips go
            // through AddZeroNum with 2.
            const std::string sprite =
                std::string(want.spritePrefix) +
                (want.firstNumber == 0 ? std::to_string(n) : libGame::AddZeroNum(n, 2));
            EXPECT_EQ(item["sprite"], sprite) << "picture " << i;
            EXPECT_EQ(item["clip"], std::string(want.voicePrefix) + libGame::AddZeroNum(n, 2))
                << "picture " << i;
            EXPECT_TRUE(inAtlasList(sprite)) << sprite << " is not a sprite of the art";
            EXPECT_FALSE(item["word"].get<std::string>().empty()) << "picture " << i << " has no word";
        }
    }
}

// Walks the table itself rather than kSets, so a set added to the JSON has its files checked
// without a change here.
TEST(IllustrationTable, EveryVoiceOfTheTableIsShipped) {
    const json t = table();
    ASSERT_TRUE(t.is_object());
    const fs::path voices = fs::path(ELEVATOR_ASSETS_DIR) / "Audio" / "voice";
    for (const json& set : t["sets"])
        for (const json& item : set["items"])
            EXPECT_TRUE(fs::exists(voices / (item["clip"].get<std::string>() + ".ogg"))) << item["clip"];
}

} // namespace
