/*
 * Checks that file::replace swaps a file's contents by way of a temporary name beside the target.
 * Links are planted at both names, and the files they point to must keep their text; a failed
 * replacement must give a reason and leave no temporary either.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FileWrite.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& p) {
    std::stringstream s;
    // A file that can't be opened gives an empty string, the same as an empty file.
    s << std::ifstream(p).rdbuf();
    return s.str();
}

// Someone's links, at the target and at its temporary name: neither is written through.
TEST_F(ProcessFixture, AReplacementWritesThroughNoLinkAndLeavesNoTemporary) {
    const fs::path dir = fs::temp_directory_path() / ("file-write-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "cache", victim = dir / "victim", other = dir / "other";
    std::ofstream(victim) << "keep";
    std::ofstream(other) << "keep too";
    fs::create_symlink(victim, target);
    // The temporary's name is the target's plus ".tmp", so this link lies in the way.
    fs::create_symlink(other, dir / "cache.tmp");
    std::string why;
    ASSERT_TRUE(file::replace(target.string(), "new", why)) << why;
    EXPECT_EQ(contents(victim), "keep");
    EXPECT_EQ(contents(other), "keep too");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(contents(target), "new");
    // symlink_status looks at the entry itself, so even a dangling link would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "cache.tmp")));
    // A target that cannot be replaced (a folder with something in it) says why.
    fs::create_directories(dir / "busy" / "x");
    EXPECT_FALSE(file::replace((dir / "busy").string(), "new", why));
    EXPECT_NE(why.find("busy"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "busy.tmp"));
    fs::remove_all(dir);
}

} // namespace
