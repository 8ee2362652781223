// The sprite numbers and names, and the generated catalogues against their lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "game/toolkit/ListAudio.h"
#include "game/toolkit/ListSA.h"

namespace {
namespace fs = std::filesystem;

// The assets path must not end in a slash: parent_path() would then strip just the slash and leave
// the assets folder as the root.
const fs::path kRoot = fs::path(ELEVATOR_ASSETS_DIR).parent_path();

// Binary mode keeps line endings, so files are compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ListSA, NumbersNameTheSprites) {
    const std::pair<int, const char*> cases[] = {{0, "ev_close"},
                                                 {12, "DisplayFade"},
                                                 {24, "S1_Btn_Pimoro_En"},
                                                 {335, "Illust_Number_0"},
                                                 {360, "Illust_Vegetable_16"}};
    for (auto [no, name] : cases)
        EXPECT_EQ(ListSA::getn(no), name) << no;
}

TEST(ListSA, ConstantsAreGroupAndNameInCapitals) {
    // The numbers are positions in the list, so a name inserted in the middle shifts those after
    // it and fails the later lines here.
    EXPECT_EQ(ListSA::GAMEPARTS_EV_CLOSE, 0);
    EXPECT_EQ(ListSA::GMPARTS_DISPLAY_FADE, 12);
    EXPECT_EQ(ListSA::S1_TITLE_S1_BTN_PIMORO_EN, 24);
    EXPECT_EQ(ListSA::S2_OPTIONS_S2_BTN_BG, 42);
    EXPECT_EQ(ListSA::S3_BACK_GROUND_S3_BG_A_FRONT1, 112);
    EXPECT_EQ(ListSA::S3_ELEVATOR_S3_ELEV_BTN_A_FLOOR_FRAME, 121);
    EXPECT_EQ(ListSA::S3_ILLUST_ILLUST_ALPHABET_01, 250);
    EXPECT_EQ(ListSA::S3_ILLUST_ILLUST_NUMBER_0, 335);
    EXPECT_EQ(ListSA::S3_ILLUST_ILLUST_VEGETABLE_16, 360);
    EXPECT_STREQ(ListAudio::BGM_SE_ELEVATOR_LOOP, "se_elevator_loop");
}

TEST(ListSA, ANumberOutsideTheListIsLoggedAndNamesNothing) {
    LogCapture log;
    EXPECT_EQ(ListSA::getn(-1), "");
    // The last sprite is 360, so 361 is the first number past the end.
    EXPECT_EQ(ListSA::getn(361), "");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "ListSA: no sprite number 361"), 1);
}

TEST(ListSA, HoldsTheNameListInOrder) {
    std::ifstream in(kRoot / "tools/content/sprite_names.txt");
    ASSERT_TRUE(in) << "tools/content/sprite_names.txt is missing";
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        names.push_back(line);
    // The sizes must match before the loop, which uses one index for both lists. An empty line at
    // the end of the text file would count as a name too.
    ASSERT_EQ(names.size(), ListSA::list_sa.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ListSA::list_sa[i], names[i]) << i;
}

// The committed catalogues are the generator's output for the committed lists.
TEST(ListSA, GeneratedFilesMatchTheirLists) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path out = fs::temp_directory_path() / ("gen_lists_" + std::to_string(::getpid()));
    const fs::path script = kRoot / "tools/content/gen_lists.sh";
    // The single quotes let both paths contain spaces.
    const std::string cmd = "sh '" + script.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* file : {"ListSA.h", "ListSA.cpp", "ListAudio.h"}) {
        const std::string made = slurp(out / file);
        // Two unreadable files would both be empty and compare equal, so the generated one must
        // have content.
        EXPECT_FALSE(made.empty()) << file;
        EXPECT_EQ(made, slurp(kRoot / "src/game/toolkit" / file))
            << file << " is out of date: run tools/content/gen_lists.sh";
    }
    // The comparisons above do not end the test when they fail, so the folder is removed even
    // then.
    fs::remove_all(out);
}

} // namespace
