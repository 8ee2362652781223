// Bundles: zip archives read whole and opened from memory, listed in the archive's
// own order, their files read back stored or deflated; damage is reported, not fatal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Bundle.h"
#include "engine/core/FileRead.h"
#include "unit/engine/app/ZipWriter.h"
#include "unit/engine/core/OddPaths.h"

using namespace engine;
namespace fs = std::filesystem;
using ziptest::Bytes;
using ziptest::bytesOf;

namespace {

// The names are out of alphabetical order, so a listing that sorted them would show, and "sounds/"
// is a folder entry, which entries() is expected to leave out. The third member of an entry asks
// for deflate; without it the file is stored.
Bytes sample() {
    Bytes big(70000);
    // The low byte of i * 7 repeats after 256 bytes, so the block deflates well, and a byte can be
    // checked from its index alone: byte 69999 is 489993 mod 256, which is 9.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = std::uint8_t(i * 7);
    return ziptest::archive({
        {"zeta.txt", bytesOf("last letter, first file")},
        {"sounds/", {}},
        {"sounds/alpha.txt", bytesOf("deflated"), true},
        {"big.bin", big, true},
        {"empty.txt", {}},
    });
}

std::string readText(const Bundle& b, const std::string& entry) {
    std::string why;
    auto bytes = b.read(entry, why);
    // A failed read returns the same text as an empty file; this check is what tells the two
    // apart, and it lets the test go on.
    EXPECT_TRUE(bytes) << entry << ": " << why;
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

TEST(BundleTest, ListsItsFilesInTheArchivesOwnOrderAndReadsStoredAndDeflatedFilesAlike) {
    std::string why;
    auto b = Bundle::open(sample(), why);
    ASSERT_TRUE(b) << why;
    EXPECT_EQ(b->entries(),
              (std::vector<std::string>{"zeta.txt", "sounds/alpha.txt", "big.bin", "empty.txt"}));
    EXPECT_EQ(readText(*b, "zeta.txt"), "last letter, first file");
    EXPECT_EQ(readText(*b, "sounds/alpha.txt"), "deflated");
    EXPECT_EQ(readText(*b, "empty.txt"), "");
    auto big = b->read("big.bin", why);
    ASSERT_TRUE(big) << why;
    ASSERT_EQ(big->size(), 70000u); // more than one deflate block
    EXPECT_EQ((*big)[69999], std::uint8_t(69999 * 7));
    EXPECT_FALSE(b->read("nothing.txt", why));
    EXPECT_FALSE(why.empty());
}

TEST(BundleTest, OneArchiveOpenedTwiceReadsInBothAndOutlivesTheOtherClosing) {
    std::string why;
    // The archive given here is a temporary, gone at the end of the statement, so the reads below
    // work only if the bundle keeps the bytes itself.
    auto first = Bundle::open(sample(), why);
    auto second = Bundle::open(sample(), why);
    ASSERT_TRUE(first && second) << why;
    EXPECT_EQ(readText(*second, "zeta.txt"), "last letter, first file");
    first.reset();
    EXPECT_EQ(readText(*second, "sounds/alpha.txt"), "deflated");
}

TEST(BundleTest, DamagedArchivesAreRefusedWithAReason) {
    const Bytes good = sample();
    // A zip without a comment ends in a 22-byte end record, so losing 10 bytes leaves 12 of it.
    Bytes cut(good.begin(), good.end() - 10);
    Bytes pastEnd = good;
    pastEnd[pastEnd.size() - 3] = 0x7f; // the top byte of the directory's offset
    Bytes wrongEntry = good;
    // The same field read little-endian from its lower three bytes: 0x34, 0x12, 0x01 give
    // 0x011234. The top byte is left out, which holds while the archive is under 16 MB.
    const std::size_t dirAt =
        good[good.size() - 6] | good[good.size() - 5] << 8 | good[good.size() - 4] << 16;
    // The directory entry's signature starts with 'P'; any other byte there makes it no entry.
    wrongEntry[dirAt] = 'X';
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"not a zip", bytesOf("just some text, long enough to look for an end record in it")},
        {"cut short", cut},
        {"directory past the end", pastEnd},
        {"damaged directory entry", wrongEntry},
        {"one path twice", ziptest::archive({{"a.txt", bytesOf("a")}, {"a.txt", bytesOf("b")}})},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(Bundle::open(c.bytes, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// Opening goes by the directory at the end, which stays whole here, so the broken header and the
// outside name come to light when those files are read.
TEST(BundleTest, AFileThatIsDamagedOrNamedOutsideTheArchiveFailsAloneWhileTheOthersRead) {
    Bytes bytes = ziptest::archive(
        {{"a.txt", bytesOf("first")}, {"../up.txt", bytesOf("up")}, {"b.txt", bytesOf("second")}});
    bytes[0] = 'X'; // a.txt's local header
    std::string why;
    auto b = Bundle::open(bytes, why);
    ASSERT_TRUE(b) << why;
    for (const char* bad : {"a.txt", "../up.txt"}) {
        // Without this the reason left by a.txt would pass for one given for ../up.txt.
        why.clear();
        EXPECT_FALSE(b->read(bad, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(readText(*b, "b.txt"), "second");
}

TEST(BundleTest, ReadingAWholeFileSaysWhyWhenItCannot) {
    char tmpl[] = "/tmp/bundle-test-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    ziptest::write((dir / "b.zip").string(), sample());
    std::string why;
    auto bytes = Bundle::readWhole((dir / "b.zip").string(), why);
    ASSERT_TRUE(bytes) << why;
    EXPECT_EQ(*bytes, sample());
    EXPECT_FALSE(Bundle::readWhole((dir / "none.zip").string(), why));
    EXPECT_EQ(why, "no such file");
    // Whatever odd thing stands at the path: refused at once, with its reason.
    const Bytes good = sample();
    int n = 0;
    for (const auto& c : oddpaths::cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / ("odd" + std::to_string(n++) + ".zip")).string();
        c.make(path, engine::file::limitOf(engine::file::Kind::bundle),
               std::string(good.begin(), good.end()));
        // Started after make, so that the time spent building an odd file is not counted.
        const auto began = std::chrono::steady_clock::now();
        why.clear();
        EXPECT_EQ(bool(Bundle::readWhole(path, why)), c.readsAsGood);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_EQ(why.empty(), c.readsAsGood) << why;
    }
    fs::remove_all(dir);
}

} // namespace
