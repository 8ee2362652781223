/*
 * Checks where shared pictures are saved and what the desktop share backend does with a request.
 * Each test gets a temporary home folder and controls the environment variables and the user-dirs
 * file from which the pictures folder is worked out. Sharing then copies the picture into that
 * folder and logs the text, and both results are read back from disk and from the captured log.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/Share.h"
#include "unit/game/toolkit/LogCapture.h"

namespace engine::services {
namespace {
namespace fs = std::filesystem;

// A home folder of its own, and the environment as the test left it afterwards.
class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/share_test_XXXXXX";
        dir = mkdtemp(tmpl);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
            const char* v = getenv(name);
            // An absent variable is kept as nullopt, apart from one set to an empty value, so that
            // TearDown can unset it again.
            kept.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", (dir / "home").c_str(), 1);
        fs::create_directories(dir / "home/.config");
    }
    void TearDown() override {
        for (auto& [name, value] : kept)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        Share::install(nullptr);
        fs::remove_all(dir);
    }
    void userDirs(const std::string& line) {
        // The stream is a temporary: it replaces the old file and is closed at the end of the
        // statement, so the next picturesFolder() call reads complete contents.
        std::ofstream(dir / "home/.config/user-dirs.dirs") << line << "\n";
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> kept;
    LogCapture log;
};

TEST_F(ShareTest, PicturesFolderComesFromTheEnvironmentThenUserDirsThenHome) {
    const std::string home = (dir / "home").string();
    EXPECT_EQ(picturesFolder(), home + "/Pictures");
    userDirs("# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"");
    EXPECT_EQ(picturesFolder(), home + "/Bilder");
    userDirs("XDG_PICTURES_DIR=\"/srv/photos\"");
    EXPECT_EQ(picturesFolder(), "/srv/photos");
    // A relative path is rejected, and the result falls back to Pictures under the home folder.
    userDirs("XDG_PICTURES_DIR=\"relative/not/allowed\"");
    EXPECT_EQ(picturesFolder(), home + "/Pictures");
    userDirs("XDG_PICTURES_DIR=\"$(rm -rf ~)\""); // read as text, never run
    EXPECT_EQ(picturesFolder(), home + "/Pictures");
    // The user-dirs file still exists here, so this also shows that the environment variable is
    // consulted first.
    setenv("XDG_PICTURES_DIR", (dir / "env-pics").c_str(), 1);
    EXPECT_EQ(picturesFolder(), (dir / "env-pics").string());
}

TEST_F(ShareTest, DesktopShareCopiesThePictureUnderANewNameEachTimeAndLogsTheText) {
    setenv("XDG_PICTURES_DIR", (dir / "pics").c_str(), 1);
    std::ofstream(dir / "capture_img.png", std::ios::binary) << "PNG bytes";
    Share::install(makeDesktopShare());
    // The same source is shared twice. Two files must result, so the second copy may not overwrite
    // the first.
    Share::get().share({"Look!", "https://example.com/app/", (dir / "capture_img.png").string()});
    Share::get().share({"Again", "", (dir / "capture_img.png").string()});
    std::vector<fs::path> copies;
    for (auto& e : fs::directory_iterator(dir / "pics"))
        copies.push_back(e.path());
    ASSERT_EQ(copies.size(), 2u);
    for (const fs::path& p : copies) {
        EXPECT_EQ(read(p), "PNG bytes");
        EXPECT_EQ(p.extension(), ".png");
        // rfind with position 0 matches only at the start, so this tests for the original stem
        // followed by a dash and some distinguishing part.
        EXPECT_EQ(p.filename().string().rfind("capture_img-", 0), 0u) << p;
    }
    EXPECT_EQ(log.count(LogLevel::Info, "share: \"Look!\" https://example.com/app/"), 1);
}

TEST_F(ShareTest, AMissingPictureIsLoggedAndTheTextStillShared) {
    setenv("XDG_PICTURES_DIR", (dir / "pics").c_str(), 1);
    Share::install(makeDesktopShare());
    Share::get().share({"Hello", "", (dir / "gone.png").string()});
    EXPECT_EQ(log.count(LogLevel::Info, "share: \"Hello\""), 1);
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "share: no picture at " + (dir / "gone.png").string() + "; only the text is shared"),
              1);
    // The folder did not exist beforehand, and a share without a picture must not create it.
    EXPECT_FALSE(fs::exists(dir / "pics"));
}

} // namespace
} // namespace engine::services
