/*
 * Reads and opens real files through file::read and file::open, and checks the status, the bytes
 * and the wording of why(). The fixture makes a scratch directory when a test begins and deletes
 * it when the test ends, so tests hand path() a bare name. Size limits are taken from
 * file::limitOf, so the odd cases follow the limit of the config kind.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/core/FileRead.h"
#include "unit/engine/app/ProcessFixture.h"
#include "unit/engine/core/OddPaths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileReadTest : public ProcessFixture {
protected:
    FileReadTest() {
        // The process id keeps test programs that run side by side out of each other's directory;
        // remove_all then clears what an aborted run with the same id left.
        dir_ = fs::temp_directory_path() / ("file-read-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~FileReadTest() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(FileReadTest, ARegularFileWithinTheLimitIsReadWholeAndAnAbsentOneIsAbsent) {
    oddpaths::writeFile(path("a"), "kiosk=1\n");
    const file::Read r = file::read(path("a"), file::Kind::config);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, "kiosk=1\n");
    EXPECT_EQ(file::read(path("none"), file::Kind::config).status, file::Status::absent);
}

TEST_F(FileReadTest, EveryOddPathIsRefusedAtOnceWithAReason) {
    int n = 0;
    for (const auto& c : oddpaths::cases()) {
        SCOPED_TRACE(c.name);
        const std::string p = path("case" + std::to_string(n++));
        c.make(p, file::limitOf(file::Kind::config), "good\n");
        const auto began = std::chrono::steady_clock::now();
        const file::Read r = file::read(p, file::Kind::config);
        // A read that blocks on its path, or takes in far too much, would overrun this second.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        if (c.readsAsGood) {
            EXPECT_EQ(r.bytes, "good\n");
            continue;
        }
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.status, file::Status::absent);
        EXPECT_TRUE(r.bytes.empty());
        EXPECT_FALSE(r.why().empty());
    }
}

TEST_F(FileReadTest, ALinkIsNotFollowedWhereTheCallerRefusesLinks) {
    oddpaths::writeFile(path("target"), "x");
    ASSERT_EQ(::symlink(path("target").c_str(), path("link").c_str()), 0);
    EXPECT_EQ(file::read(path("link"), file::Kind::config, file::Links::refuse).status,
              file::Status::unreadable);
    // The target reads well under the same refusal, so it was the link that failed above.
    EXPECT_TRUE(file::read(path("target"), file::Kind::config, file::Links::refuse).ok());
}

TEST_F(FileReadTest, AnOpenedFileHandsItsDescriptorOverAsAStream) {
    oddpaths::writeFile(path("a"), "abc");
    file::Opened o = file::open(path("a"), file::Kind::script);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o.size, 3u);
    std::FILE* f = o.toStdio();
    ASSERT_NE(f, nullptr);
    char buf[4] = {};
    EXPECT_EQ(std::fread(buf, 1, 3, f), 3u);
    EXPECT_STREQ(buf, "abc");
    std::fclose(f);
    // The stream took the descriptor over and fclose closed it; -1 shows that o no longer holds
    // it.
    EXPECT_EQ(o.fd, -1);
}

TEST_F(FileReadTest, TheReasonNamesTheLimitAndTheSize) {
    // One byte over: 65536 + 1 = 65537, and why() quotes both numbers.
    oddpaths::sized(path("big"), file::limitOf(file::Kind::config) + 1);
    const file::Read r = file::read(path("big"), file::Kind::config);
    EXPECT_EQ(r.status, file::Status::tooLarge);
    EXPECT_EQ(r.why(), "larger than 65536 bytes (65537 bytes)");
}

} // namespace
