// Where the per-user data lands when the environment is odd: an empty or relative
// XDG_DATA_HOME is ignored, as the XDG base-directory rules say, and an empty HOME
// falls back to the password database's home, never to / or the current folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Paths.h"
#include "unit/engine/app/ProcessFixture.h"

namespace engine {
namespace {

TEST(Paths, TheDataHomeFollowsTheXdgRulesWhateverTheEnvironmentHolds) {
    struct Case {
        const char* what;
        const char* xdg;
        const char* home;
        const char* password;
        const char* dataHome;
    };
    const Case cases[] = {
        {"both set", "/x/data", "/home/kid", "/home/pw", "/x/data"},
        {"a trailing slash", "/x/data/", "/home/kid", "/home/pw", "/x/data"},
        {"no XDG_DATA_HOME", nullptr, "/home/kid", "/home/pw", "/home/kid/.local/share"},
        {"an empty XDG_DATA_HOME", "", "/home/kid", "/home/pw", "/home/kid/.local/share"},
        {"a relative XDG_DATA_HOME", "data", "/home/kid", "/home/pw", "/home/kid/.local/share"},
        {"a dot XDG_DATA_HOME", "./data", "/home/kid", "/home/pw", "/home/kid/.local/share"},
        {"an empty HOME", nullptr, "", "/home/pw", "/home/pw/.local/share"},
        {"no HOME", "", nullptr, "/home/pw", "/home/pw/.local/share"},
        {"a relative HOME", "rel", "kid", "/home/pw", "/home/pw/.local/share"},
        {"a home of /", nullptr, "/", "/home/pw", "/.local/share"},
        {"nothing at all", "", "", "", ""},
        {"a relative password home", nullptr, "", "home", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::xdgDataHome(c.xdg, c.home, c.password), c.dataHome) << c.what;
}

class PathsTest : public ProcessFixture {};

// The whole way, from the environment: the folder is absolute and inside a home.
TEST_F(PathsTest, AnEmptyEnvironmentStillGivesAnAbsoluteDataFolderInTheUsersHome) {
    const char* saved[] = {std::getenv("HOME"), std::getenv("XDG_DATA_HOME")};
    const std::string home = saved[0] ? saved[0] : "", xdg = saved[1] ? saved[1] : "";
    setenv("HOME", "", 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    AppIdentity id;
    id.organisation = "studio-test";
    id.dataFolder = "paths-test";
    paths::setIdentity(id);
    const std::string dir = paths::userData();
    saved[0] ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
    saved[1] ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/') << dir;
    EXPECT_NE(dir.rfind("/.local/share/studio-test/paths-test"), std::string::npos) << dir;
    EXPECT_NE(dir.rfind("/.local/share", 0), 0u) << dir; // not at the root
    std::error_code ec;
    std::filesystem::remove(dir, ec);
    std::filesystem::remove(std::filesystem::path(dir).parent_path(), ec);
}

} // namespace
} // namespace engine
