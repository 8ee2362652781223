// The asset-bundle loader: bundles read once and kept by name, the archive's order,
// the first file of a name kept, typed look-ups, and every fault logged with
// nothing kept: a missing or damaged bundle, a path that leaves the bundles folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "LogCapture.h"
#include "engine/app/Paths.h"
#include "game/toolkit/libLoad.h"
#include "unit/engine/app/ZipWriter.h"

namespace {
namespace fs = std::filesystem;
using engine::LogLevel;
using engine::TextAsset;
using engine::audio::AudioClip;
using engine::ui::Sprite;
using ziptest::bytesOf;

// Each test works in a temporary assets folder of its own, holding an empty bundles folder that
// the loader is pointed to; TearDown clears the path and deletes the folder.
class LibLoadTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/libload-test-XXXXXX";
        assets = mkdtemp(tmpl);
        fs::create_directories(assets / "bundles");
        engine::paths::setAssets(assets.string());
        // The tests count reads by the loader's debug lines, so these must be on; the earlier
        // setting is kept to be put back afterwards.
        debugWas = engine::log::debugEnabled();
        engine::log::setDebugEnabled(true);
        libLoad::init();
    }
    void TearDown() override {
        engine::log::setDebugEnabled(debugWas);
        engine::paths::setAssets("");
        fs::remove_all(assets);
    }
    // The kept bundles live for the whole run, so every test names its own.
    static std::string name(const std::string& suffix = "") {
        return std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix + ".zip";
    }
    fs::path file(const std::string& ld) const { return assets / "bundles" / ld; }
    std::size_t bundle(const std::string& ld, const std::vector<ziptest::Entry>& entries) const {
        // The name may hold a folder, as "sub/..hidden.zip" does, and that folder must exist
        // before the file is written.
        fs::create_directories(file(ld).parent_path());
        const auto bytes = ziptest::archive(entries);
        ziptest::write(file(ld).string(), bytes);
        // The size of the archive in bytes, which the loader's "asb data" line is expected to
        // repeat.
        return bytes.size();
    }
    static std::vector<std::string> names(const std::vector<libLoad::Asset>& assets) {
        std::vector<std::string> out;
        for (const auto& a : assets)
            out.push_back(engine::assetName(a));
        return out;
    }
    // Whether an error or warning line holds every one of `parts`.
    bool logged(LogLevel level, std::initializer_list<std::string> parts) const {
        for (const auto& [l, m] : logs.lines) {
            // The level and every part must match in the same line; parts spread over two lines do
            // not count.
            bool all = l == level;
            for (const auto& p : parts)
                all = all && m.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    fs::path assets;
    bool debugWas = false;
    LogCapture logs;
};

TEST_F(LibLoadTest, ABundleIsReadOnceAndItsAssetsComeInTheArchivesOrder) {
    const std::string ld = name();
    // Listed out of alphabetical order, so a sorted result would fail below. The folder entry
    // "pics/" yields no asset: four entries give three names.
    const std::size_t size = bundle(ld, {{"zeta.txt", bytesOf("z")},
                                         {"pics/", {}},
                                         {"pics/alpha.png", ziptest::png(2, 2), true},
                                         {"sfx/mid.wav", ziptest::wav()}});
    const auto first = libLoad::getObjects(ld);
    fs::remove(file(ld)); // kept in memory: the file is not needed again
    const auto second = libLoad::getObjects(ld);
    EXPECT_EQ(names(first), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(second, first);
    // One read for the two getObjects calls: the second was served from memory.
    EXPECT_EQ(logs.count(LogLevel::Debug, "asb data " + ld + "," + std::to_string(size)), 1);
    // The key is the file name without folder and extension, so "pics/alpha.png" is kept as
    // "alpha".
    EXPECT_EQ(logs.count(LogLevel::Debug, "pics/alpha.png dict[" + ld + "][alpha]"), 1);
    EXPECT_TRUE(libLoad::getObject<AudioClip>(ld, "mid").value);
    EXPECT_FALSE(logs.any(LogLevel::Error));
}

TEST_F(LibLoadTest, OfTwoFilesWithOneNameTheFirstListedIsKept) {
    const std::string ld = name();
    // Three of these entries reduce to the key "star", whatever their folder or extension; only
    // "moon" has a key of its own.
    bundle(ld, {{"pictures/star.png", ziptest::png(6, 4)},
                {"sprites/star.png", ziptest::png(2, 2)},
                {"star.txt", bytesOf("a text of the same name")},
                {"moon.txt", bytesOf("moon")}});
    EXPECT_EQ(names(libLoad::getObjects(ld)), (std::vector<std::string>{"star", "moon"}));
    auto star = libLoad::getObject<Sprite>(ld, "star");
    ASSERT_TRUE(star.value);
    // The size tells which picture was kept: 6 by 4 is the first listed, 2 by 2 the second.
    EXPECT_EQ(star.value->size(), (engine::Vec2{6, 4}));
    // The picture holds the name, so the text of that name was dropped, and asking for a text does
    // not find it.
    EXPECT_FALSE(libLoad::getObject<TextAsset>(ld, "star").value);
}

TEST_F(LibLoadTest, AnAssetOfAnotherKindGivesNoneAndAnUnknownNameAnError) {
    const std::string ld = name();
    bundle(ld, {{"hello.txt", bytesOf("hello")}});
    auto asText = libLoad::getObject<TextAsset>(ld, "hello");
    ASSERT_TRUE(asText.ok() && asText.value);
    EXPECT_EQ(asText.value->text, "hello");

    // An asset of another kind is no error: ok() is true and the value empty. A caller must
    // therefore test the value as well as ok() before using it.
    auto asClip = libLoad::getObject<AudioClip>(ld, "hello");
    EXPECT_TRUE(asClip.ok());
    EXPECT_FALSE(asClip.value);
    auto asSprite = libLoad::getObject<Sprite>(ld, "hello");
    EXPECT_TRUE(asSprite.ok());
    EXPECT_FALSE(asSprite.value);
    EXPECT_FALSE(logs.any(LogLevel::Error));

    // Here the name itself is missing, so ok() is false, and both the returned error and the log
    // name what was asked for.
    auto unknown = libLoad::getObject<TextAsset>(ld, "goodbye");
    EXPECT_FALSE(unknown.ok());
    EXPECT_FALSE(unknown.value);
    EXPECT_NE(unknown.error.find("goodbye"), std::string::npos) << unknown.error;
    EXPECT_TRUE(logged(LogLevel::Error, {"goodbye", ld}));
}

TEST_F(LibLoadTest, FilesThatHoldNoAssetAreSkippedWithALogLineAndTheRestKept) {
    const std::string ld = name();
    // Three reasons to skip an entry: a picture that cannot be decoded, a kind of file that is no
    // asset, and a path with a ".." step. None of them stops the loader from reaching the last
    // entry.
    bundle(ld, {{"broken.png", bytesOf("not a picture")},
                {"notes.md", bytesOf("# notes")},
                {"../up.txt", bytesOf("a path out of the archive")},
                {"kept.txt", bytesOf("kept")}});
    EXPECT_EQ(names(libLoad::getObjects(ld)), (std::vector<std::string>{"kept"}));
    for (const char* skipped : {"broken.png", "notes.md", "../up.txt"})
        EXPECT_TRUE(logged(LogLevel::Warning, {skipped, ld})) << skipped;
}

TEST_F(LibLoadTest, AMissingOrDamagedBundleIsLoggedAndNothingIsKept) {
    // Each case prepares the file its own way, then expects `why` in the error line beside the
    // full path.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* why;
    } cases[] = {
        {"missing", [](const fs::path&) {}, "no such file"},
        {"not a zip", [](const fs::path& p) { ziptest::write(p.string(), bytesOf("junk, not a zip")); },
         "damaged"},
        {"cut short",
         [](const fs::path& p) {
             auto bytes = ziptest::archive({{"a.txt", bytesOf("a")}});
             // A zip ends with a record of at least 22 bytes that tells where its directory is;
             // cutting off 8 bytes breaks that record though the entries before it are whole.
             bytes.erase(bytes.end() - 8, bytes.end());
             ziptest::write(p.string(), bytes);
         },
         "damaged"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new name for each case, ending in 0, 1 and 2, because the good file read at the end of
        // a round is kept under its name for the rest of the run.
        const std::string ld = name(std::to_string(n++));
        c.make(file(ld));
        EXPECT_TRUE(libLoad::getObjects(ld).empty()) << c.what;
        EXPECT_TRUE(logged(LogLevel::Error, {file(ld).string(), c.why})) << c.what;
        // A look-up in a bundle that cannot be read is an error, unlike one for an asset of the
        // wrong kind.
        EXPECT_FALSE(libLoad::getObject<TextAsset>(ld, "a").ok()) << c.what;
        // Nothing was kept for it, so a good file there now is read.
        bundle(ld, {{"a.txt", bytesOf("a")}});
        EXPECT_TRUE(libLoad::getObject<TextAsset>(ld, "a").value) << c.what;
    }
}

TEST_F(LibLoadTest, APathThatLeavesTheBundlesFolderIsRefused) {
    // A real bundle right outside the folder, which a path must not reach.
    ziptest::write((assets / "outside.zip").string(), ziptest::archive({{"a.txt", bytesOf("a")}}));
    const std::string absolute = (assets / "outside.zip").string();
    // Up one step, down one and up two to the same file, the parent folder itself, an absolute
    // path, and an empty name.
    for (const std::string& ld : {std::string("../outside.zip"), std::string("sub/../../outside.zip"),
                                  std::string(".."), absolute, std::string()}) {
        EXPECT_TRUE(libLoad::getObjects(ld).empty()) << ld;
        // The load that keeps nothing must refuse the same paths as the one that keeps its
        // bundles.
        EXPECT_FALSE(libLoad::loadAsbOne(ld)) << ld;
        EXPECT_TRUE(logged(LogLevel::Error, {"refusing the bundle path \"" + ld + "\""})) << ld;
    }
    // The file exists and is a good archive, so only the refusal explains why no read of it was
    // logged.
    EXPECT_EQ(logs.count(LogLevel::Debug,
                         "asb data ../outside.zip," + std::to_string(fs::file_size(assets / "outside.zip"))),
              0);
    // A name with dots that is no ".." step stays inside.
    bundle("sub/..hidden.zip", {{"a.txt", bytesOf("a")}});
    EXPECT_EQ(libLoad::getObjects("sub/..hidden.zip").size(), 1u);
}

TEST_F(LibLoadTest, OneShotAndFirstAssetLoadsKeepNothing) {
    const std::string ld = name();
    bundle(ld, {{"broken.png", bytesOf("not a picture")},
                {"notes.md", bytesOf("# notes")},
                {"deep/first.txt", bytesOf("first")},
                {"second.png", ziptest::png(2, 2)}});
    // The one-shot load returns all assets in archive order and skips the same unusable entries as
    // the keeping load.
    EXPECT_EQ(names(libLoad::getObjectsOneShot(ld)), (std::vector<std::string>{"first", "second"}));
    // Gives the first entry that yields an asset, not the first entry: "broken.png" and "notes.md"
    // are passed over and "deep/first.txt" is taken.
    auto one = libLoad::loadAsbOne(ld);
    ASSERT_TRUE(one);
    EXPECT_EQ(engine::assetAs<TextAsset>(*one)->text, "first");
    // The line says obj where the keeping load says dict.
    EXPECT_EQ(logs.count(LogLevel::Debug, "deep/first.txt obj[" + ld + "][first]"), 1);
    // Two reads of the same file, one for each call, so the second did not use anything left by
    // the first.
    EXPECT_EQ(logs.count(LogLevel::Debug, "asb data " + ld + "," + std::to_string(fs::file_size(file(ld)))),
              2);

    // With the file gone, getObjects could only succeed from a kept copy; it comes back empty and
    // logs the missing file.
    fs::remove(file(ld));
    EXPECT_TRUE(libLoad::getObjects(ld).empty()) << "neither kept the bundle";
    EXPECT_TRUE(logged(LogLevel::Error, {file(ld).string(), "no such file"}));
}

TEST_F(LibLoadTest, AFirstAssetLoadOfABundleWithNoAssetGivesNone) {
    const std::string ld = name();
    // A sound archive in which nothing can become an asset: one picture that cannot be decoded and
    // one folder. Both loads come back empty.
    bundle(ld, {{"broken.png", bytesOf("not a picture")}, {"folder/", {}}});
    EXPECT_FALSE(libLoad::loadAsbOne(ld));
    EXPECT_TRUE(libLoad::getObjectsOneShot(ld).empty());
}

} // namespace
