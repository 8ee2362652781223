/*
 * Tests the key-value store kept in prefs.json and, at the end, the folders for user data and
 * assets. A test writes through one Prefs, or puts bytes straight on disk, then opens a store on
 * the folder and checks the keys, the files left behind and the errors logged. An open that meets
 * damage keeps the file aside under prefs.json.corrupt- and fills lost keys from prefs.json.bak
 * where it can. The crash tests fork processes that save without end and check that a whole store
 * is found.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Paths.h"
#include "engine/app/Prefs.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "unit/engine/core/OddPaths.h"

using engine::Prefs;
namespace fs = std::filesystem;

namespace {

// Gives "" for a missing file just as for an empty one.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The unnamed stream closes at the end of the statement, so the bytes
// can be read back at once.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::vector<fs::path> keptAside(const fs::path& dir) {
    std::vector<fs::path> found;
    // rfind with position 0 tests for the prefix alone. The directory gives its files in no fixed
    // order, so neither does this list.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) found.push_back(e.path());
    return found;
}

// Logged errors are part of what the tests expect, so a listener gathers them and stderr stays
// quiet meanwhile. The folder is the test's own and goes with it, along with the store, its backup
// and the copies set aside.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it made over the X's, so this has to be an array it can change.
        char tmpl[] = "/tmp/prefs-test-XXXXXX";
        dir = mkdtemp(tmpl);
        token = engine::log::addListener([this](engine::LogLevel level, const std::string& msg) {
            if (level == engine::LogLevel::Error) errors.push_back(msg);
        });
        engine::log::setStderrEnabled(false);
    }
    void TearDown() override {
        engine::log::setStderrEnabled(true);
        // The listener holds a pointer to this fixture, which is destroyed after the test, so it
        // has to go first.
        engine::log::removeListener(token);
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "prefs.json"; }

    fs::path dir;
    // Error lines alone; a line of another level does not show up in the counts.
    std::vector<std::string> errors;
    int token = 0;
};

TEST_F(PrefsTest, KeepsIntsFloatsAndStringsApartAcrossASave) {
    Prefs out;
    out.open(dir);
    out.setInt("count", -42);
    out.setInt("big", std::numeric_limits<int>::max());
    out.setFloat("gain", 0.1f);
    out.setFloat("whole", 3.0f);
    // JSON has no number for NaN, so this key needs a form of its own in the file and must still
    // come back a float.
    out.setFloat("odd", std::numeric_limits<float>::quiet_NaN());
    out.setString("name", "エレベーター");
    out.setString("empty", "");
    out.setString("digits", "12");
    ASSERT_TRUE(out.save());

    Prefs in;
    in.open(dir);
    EXPECT_EQ(in.keyCount(), 8u);
    EXPECT_EQ(in.getInt("count"), -42);
    EXPECT_EQ(in.getInt("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(in.getFloat("gain"), 0.1f);
    EXPECT_EQ(in.getFloat("whole"), 3.0f);
    EXPECT_TRUE(std::isnan(in.getFloat("odd")));
    EXPECT_EQ(in.getString("name"), "エレベーター");
    // An empty string is a stored value, not an absent key.
    EXPECT_TRUE(in.hasKey("empty"));
    // A key read as another type than it was stored gives the default.
    EXPECT_EQ(in.getInt("whole", 7), 7);
    EXPECT_EQ(in.getFloat("count", 0.5f), 0.5f);
    EXPECT_EQ(in.getInt("digits", -1), -1);
    EXPECT_EQ(in.getString("count", "x"), "x");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, DeletedKeysStayDeletedAfterASave) {
    Prefs out;
    out.open(dir);
    out.setInt("a", 1);
    out.setInt("b", 2);
    out.deleteKey("a");
    ASSERT_TRUE(out.save());
    Prefs in;
    in.open(dir);
    EXPECT_FALSE(in.hasKey("a"));
    EXPECT_EQ(in.getInt("b"), 2);
    // An emptied store still has to be written, or the old keys would come back at the next open.
    in.deleteAll();
    ASSERT_TRUE(in.save());
    Prefs again;
    again.open(dir);
    EXPECT_EQ(again.keyCount(), 0u);
}

TEST_F(PrefsTest, AnAbsentFileIsAnEmptyStoreAndNothingIsWrittenUntilSaved) {
    Prefs p;
    p.open(dir);
    EXPECT_EQ(p.keyCount(), 0u);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::string randomBytes;
    // The generator has a fixed seed, so these are the same bytes in every run.
    std::mt19937 rng(5);
    for (int i = 0; i < 4096; ++i)
        randomBytes.push_back(static_cast<char>(rng()));
    const std::string cases[] = {
        randomBytes,
        R"({"int":{"a":1,"b":)", // cut off mid-write
        R"([1,2,3])",            // not an object at all
        "",                      // empty file
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        errors.clear();
        for (auto& old : keptAside(dir))
            fs::remove(old);
        writeFile(file(), bytes);

        Prefs p;
        // Set before the open, which must drop it: the count below is 0 although the file gives no
        // keys to replace it with.
        p.setInt("left over", 1);
        p.open(dir);
        EXPECT_EQ(p.keyCount(), 0u);
        EXPECT_FALSE(fs::exists(file()));
        auto kept = keptAside(dir);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), bytes);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(kept[0].string()), std::string::npos) << errors[0];
    }
}

// Reading ahead only moves the reading to another thread: what the open makes of the
// file (keys, log lines, copies kept aside, the file written back) is the same.
TEST_F(PrefsTest, AStoreReadAheadOpensAsOneReadAtItsOpen) {
    const std::string cases[] = {
        R"({"int":{"a":1},"float":{"f":0.5},"string":{"s":"x"}})",
        R"({"int":{"a":1,"bad":"one"},"string":{"s":"x"}})", // one damaged entry
        R"({"int":{"a":1,"b":)",                             // cut off mid-write
        "",                                                  // no file at all
    };
    struct Outcome {
        std::string keys, file;
        std::size_t errors = 0, kept = 0;
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // Indexed by ahead: 0 for the plain open, 1 for the one read ahead.
        Outcome outcomes[2];
        for (bool ahead : {false, true}) {
            errors.clear();
            for (auto& old : keptAside(dir))
                fs::remove(old);
            fs::remove(file());
            if (!bytes.empty()) writeFile(file(), bytes);
            Prefs p;
            if (ahead) p.readAhead(dir);
            p.open(dir);
            outcomes[ahead] = {p.text(), fs::exists(file()) ? readFile(file()) : "", errors.size(),
                               keptAside(dir).size()};
        }
        EXPECT_EQ(outcomes[1].keys, outcomes[0].keys);
        EXPECT_EQ(outcomes[1].file, outcomes[0].file);
        EXPECT_EQ(outcomes[1].errors, outcomes[0].errors);
        EXPECT_EQ(outcomes[1].kept, outcomes[0].kept);
    }
}

TEST_F(PrefsTest, AStoreReadAheadInAnotherFolderIsNotTakenForThisOne) {
    const fs::path other = dir / "other";
    fs::create_directories(other);
    writeFile(other / "prefs.json", R"({"int":{"elsewhere":1}})");
    writeFile(file(), R"({"int":{"here":2}})");
    Prefs p;
    p.readAhead(other);
    // The text read ahead belongs to another folder, so the open has to read its own file: here
    // must be 2 and elsewhere unknown.
    p.open(dir);
    EXPECT_FALSE(p.hasKey("elsewhere"));
    EXPECT_EQ(p.getInt("here"), 2);
}

TEST_F(PrefsTest, AKeptAsideFileIsNeverOverwritten) {
    for (int i = 0; i < 3; ++i) {
        // The three opens follow one another at once, so a name made from the second alone could
        // be the same for all.
        writeFile(file(), "broken " + std::to_string(i));
        Prefs p;
        p.open(dir);
    }
    auto kept = keptAside(dir);
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> contents;
    for (auto& k : kept)
        contents.push_back(readFile(k));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(PrefsTest, AFailedSaveReportsFalseLeavesTheOldFileAndKeepsTheChangeForTheNextSave) {
    Prefs p;
    p.open(dir);
    p.setInt("v", 1);
    ASSERT_TRUE(p.save());
    const std::string before = readFile(file());

    // A folder that has gone makes the write fail, even for root.
    const fs::path gone = dir / "gone";
    fs::create_directory(gone);
    Prefs q;
    q.open(gone);
    // Removed after the open, so that it is the save that fails.
    fs::remove(gone);
    q.setInt("v", 2);
    EXPECT_FALSE(q.save());
    EXPECT_TRUE(q.saveFailed());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(readFile(file()), before);
    // The change waits in memory for the next save that can write it.
    fs::create_directory(gone);
    EXPECT_TRUE(q.save());
    EXPECT_FALSE(q.saveFailed());
    Prefs back;
    back.open(gone);
    EXPECT_EQ(back.getInt("v"), 2);

    // With no open there is no folder to write to, so the save fails rather than picking one.
    Prefs unopened;
    EXPECT_FALSE(unopened.save());
}

// One bad entry in a file that reads: only that key falls back, every other key is
// kept, the file as it was is kept aside once and the store on disk reads cleanly.
TEST_F(PrefsTest, ADamagedEntryCostsOnlyItsOwnKey) {
    struct Case {
        const char* section;
        const char* bad; // the value of the key "bad" in that section
    };
    const Case cases[] = {
        {"int", R"("one")"},
        {"int", "1.5"},
        {"int", "99999999999"},
        {"int", "18446744073709551615"}, // would wrap to -1
        {"int", "-2147483649"},
        {"int", R"({"nested":1})"},
        {"int", "[1]"},
        {"int", "null"},
        {"float", "[1]"},
        {"float", R"("loud")"},
        {"float", R"({"v":0.5})"},
        {"float", "true"},
        {"string", "3"},
        {"string", R"({"a":"b"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.bad);
        errors.clear();
        for (auto& old : keptAside(dir))
            fs::remove(old);
        std::map<std::string, std::string> sections = {
            {"int", R"("keep":7,"max":2147483647,"min":-2147483648)"},
            {"float", R"("gain":0.5,"odd":"nan")"},
            {"string", R"("name":"ok")"}};
        // The section's own entries come first, which makes the leading comma right: in the first
        // row the int section ends in ,"bad":"one".
        sections[c.section] += std::string(R"(,"bad":)") + c.bad;
        const std::string bytes = R"({"int":{)" + sections["int"] + R"(},"float":{)" + sections["float"] +
                                  R"(},"string":{)" + sections["string"] + "}}";
        writeFile(file(), bytes);

        Prefs p;
        p.open(dir);
        EXPECT_FALSE(p.hasKey("bad"));
        // Three ints, two floats and one string: all but the bad one.
        EXPECT_EQ(p.keyCount(), 6u);
        EXPECT_EQ(p.getInt("keep"), 7);
        EXPECT_EQ(p.getInt("max"), std::numeric_limits<int>::max());
        EXPECT_EQ(p.getInt("min"), std::numeric_limits<int>::min());
        EXPECT_EQ(p.getFloat("gain"), 0.5f);
        EXPECT_TRUE(std::isnan(p.getFloat("odd")));
        EXPECT_EQ(p.getString("name"), "ok");
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("\"bad\""), std::string::npos) << errors[0];
        auto kept = keptAside(dir);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), bytes);

        // The first open wrote the good keys back, so a second one reads without an error; had it
        // not, each start would set one more copy aside.
        errors.clear();
        Prefs again;
        again.open(dir);
        EXPECT_EQ(again.keyCount(), 6u);
        EXPECT_EQ(again.getInt("keep"), 7);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(keptAside(dir).size(), 1u) << "kept aside once, not at every start";
    }
}

TEST_F(PrefsTest, ASectionOfTheWrongShapeCostsOnlyThatSection) {
    const std::string bytes = R"({"int":[1,2],"float":{"gain":0.25},"string":{"name":"ok"}})";
    writeFile(file(), bytes);
    Prefs p;
    p.open(dir);
    EXPECT_EQ(p.keyCount(), 2u);
    EXPECT_EQ(p.getFloat("gain"), 0.25f);
    EXPECT_EQ(p.getString("name"), "ok");
    ASSERT_EQ(keptAside(dir).size(), 1u);
    EXPECT_EQ(readFile(keptAside(dir)[0]), bytes);
}

// Opening is done on a thread of its own; should it block on the pipe, a writer
// that opens and closes the pipe frees it, so the test fails instead of hanging.
TEST_F(PrefsTest, ANamedPipeInPlaceOfTheFileIsSetAsideWithoutBlocking) {
    // Opening a pipe to read normally blocks until some writer opens it.
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    Prefs p;
    std::atomic<bool> done{false};
    std::thread opener([&] {
        p.open(dir);
        done = true;
    });
    for (int i = 0; i < 300 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Taken before the rescue below, which leads to done being set as well by letting the opener
    // finish.
    const bool returned = done;
    if (!returned) {
        // With O_NONBLOCK this fails at once when no reader is waiting, instead of blocking this
        // thread in turn.
        int fd = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // Joined ahead of the ASSERT: that one returns on failure, and a thread destroyed while
    // joinable ends the process.
    opener.join();
    ASSERT_TRUE(returned) << "opening a named pipe blocked";
    EXPECT_EQ(p.keyCount(), 0u);
    EXPECT_EQ(keptAside(dir).size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
    p.setInt("v", 3);
    ASSERT_TRUE(p.save());
    EXPECT_TRUE(fs::is_regular_file(file()));
}

// Whatever prefs.json names, the start goes on at once with one line in the log, and
// the next save puts a regular file in its place without writing through a link.
TEST_F(PrefsTest, AnOddFileInPlaceOfTheStoreIsSetAsideAtOnceAndNeverWrittenThrough) {
    const std::string good = R"({"int":{"v":7}})";
    for (const oddpaths::Case& c : oddpaths::cases()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        errors.clear();
        c.make(file().string(), engine::file::limitOf(engine::file::Kind::prefs), good);
        const auto t0 = std::chrono::steady_clock::now();
        Prefs p;
        p.open(dir);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
        // No backup exists in the fresh folder, so a refused file leaves v at the default of 0.
        EXPECT_EQ(p.getInt("v"), c.readsAsGood ? 7 : 0);
        EXPECT_EQ(errors.size(), c.readsAsGood ? 0u : 1u);
        p.setInt("v", 8);
        ASSERT_TRUE(p.save());
        // symlink_status looks at the link itself, so a link to a regular file would not pass.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        if (c.readsAsGood) {
            EXPECT_EQ(readFile(file().string() + ".target"), good) << "written through the link";
        }
    }
}

TEST_F(PrefsTest, ASaveOfWhatTheFileHoldsWritesNothingAndAnyDifferenceIsWritten) {
    // A save that writes puts a new file in place, which has another inode number, so an unchanged
    // number means nothing was written.
    auto inode = [this] {
        struct stat st {};
        return ::stat(file().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    Prefs p;
    p.open(dir);
    p.setInt("v", 1);
    ASSERT_TRUE(p.save());
    const auto first = inode();
    ASSERT_TRUE(p.save());
    EXPECT_EQ(inode(), first) << "the same store was written again";

    writeFile(file(), "{}"); // someone else changed the file
    // p has not changed since its last save; writing here shows that a save compares with the file
    // on disk and not with what it last wrote.
    ASSERT_TRUE(p.save());
    Prefs in;
    in.open(dir);
    EXPECT_EQ(in.getInt("v"), 1);
    p.setInt("v", 2);
    ASSERT_TRUE(p.save());
    in.open(dir);
    EXPECT_EQ(in.getInt("v"), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, AStaleTemporaryNeverStopsASave) {
    for (bool withContent : {false, true}) {
        SCOPED_TRACE(withContent ? "a folder with a file in it" : "an empty folder");
        fs::create_directory(dir / "prefs.json.tmp");
        // A plain remove takes away an empty folder but fails on one with a file in it.
        if (withContent) writeFile(dir / "prefs.json.tmp" / "x", "x");
        Prefs p;
        p.open(dir);
        p.setInt("v", withContent ? 2 : 1);
        ASSERT_TRUE(p.save());
        ASSERT_TRUE(p.save()) << "and the next save too";
        Prefs in;
        in.open(dir);
        EXPECT_EQ(in.getInt("v"), withContent ? 2 : 1);
        EXPECT_TRUE(errors.empty());
        // Names with the dash are the saves' own temporaries; the folder made above lacks it and
        // does not count.
        for (auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().rfind("prefs.json.tmp-", 0), std::string::npos)
                << "no temporary left behind: " << e.path();
    }
}

// ---------------------------------------------------------------- the backup

fs::path backupOf(const fs::path& file) { return file.string() + ".bak"; }

// Two saves of a store: the first one's file is the second one's backup.
void saveTwice(const fs::path& dir) {
    Prefs p;
    p.open(dir);
    p.setInt("a", 1);
    p.setInt("b", 2);
    p.setString("s", "old");
    ASSERT_TRUE(p.save());
    // b and s change and a does not, so a value tells its source afterwards: 3 and "new" are the
    // store's, 2 and "old" the backup's, while a is 1 in both.
    p.setInt("b", 3);
    p.setString("s", "new");
    ASSERT_TRUE(p.save());
}

TEST_F(PrefsTest, ASaveKeepsTheFileItReplacesAsTheBackupButNeverADamagedOne) {
    saveTwice(dir);
    Prefs older;
    std::vector<std::string> damage;
    std::string why;
    ASSERT_TRUE(older.readText(readFile(backupOf(file())), damage, why)) << why;
    EXPECT_EQ(older.getInt("b"), 2);
    EXPECT_EQ(older.getString("s"), "old");

    // A damaged store is repaired at its open; the backup stays the good one before it.
    const std::string backupBefore = readFile(backupOf(file()));
    std::string bytes = readFile(file());
    bytes.replace(bytes.find("\"s\": \"new\""), 10, "\"s\": new\"");
    writeFile(file(), bytes);
    Prefs p;
    p.open(dir);
    EXPECT_EQ(readFile(backupOf(file())), backupBefore);
    p.setInt("c", 4);
    // The file replaced here is the repaired one, so it may become the backup.
    ASSERT_TRUE(p.save());
    Prefs again;
    again.open(dir);
    EXPECT_EQ(again.getInt("c"), 4);
    EXPECT_NE(readFile(backupOf(file())), backupBefore)
        << "the repaired store, read whole, is the backup now";
}

// Each key the damaged store cannot give comes from the backup; the rest stay the
// store's own, newer values; one line says what was done.
TEST_F(PrefsTest, AKeyADamagedStoreCannotGiveComesFromTheBackup) {
    // In the row with a broken line break, a and b end up on one line and both are lost: b comes
    // back as the backup's 2. With a renamed to b, b stands twice, so neither copy counts and both
    // keys come from the backup. The rows for the section's name and the top brace lose no value,
    // and b stays 3.
    const struct {
        const char* what;
        std::string from, to;
        int b;         // what "b" reads as afterwards
        std::string s; // and "s"
    } cases[] = {
        {"an entry's quote", "\"s\": \"new\"", "\"s\": new\"", 3, "old"},
        {"an entry's value", "\"b\": 3", "\"b\": x", 2, "new"},
        {"a line break", "\"a\": 1,\n", "\"a\": 1,\x01", 2, "new"},
        {"a key made another's", "\"a\": 1", "\"b\": 1", 2, "new"},
        {"the int section's name", "\"int\"", "\"inu\"", 3, "new"},
        {"the top brace", "{", "[", 3, "new"},
        {"the whole file", "", "\x01\x02 nothing of a store", 2, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directory(dir);
        errors.clear();
        saveTwice(dir);
        std::string bytes = readFile(file());
        // An empty from stands for the whole file; otherwise the first match is changed, which for
        // "{" is the brace that opens the store.
        if (c.from.empty())
            bytes = c.to;
        else
            bytes.replace(bytes.find(c.from), c.from.size(), c.to);
        writeFile(file(), bytes);

        Prefs p;
        p.open(dir);
        EXPECT_EQ(p.getInt("a"), 1);
        EXPECT_EQ(p.getInt("b"), c.b);
        EXPECT_EQ(p.getString("s"), c.s);
        ASSERT_FALSE(errors.empty());
        // A row that still shows 3 and "new" took neither from the backup, so the log line is not
        // asked for.
        if (c.b == 2 || c.s == "old") {
            EXPECT_NE(errors.back().find("from the backup " + backupOf(file()).string()), std::string::npos)
                << errors.back();
        }
        Prefs again;
        errors.clear();
        again.open(dir);
        EXPECT_EQ(again.text(), p.text()) << "written back as it was read";
        EXPECT_TRUE(errors.empty());
    }
}

// A store larger than any this program writes (a sparse file of 3 GB takes a few KB
// of disk) is set aside at once, unread, and the backup gives the keys.
TEST_F(PrefsTest, AStoreOverTheSizeLimitIsSetAsideUnread) {
    saveTwice(dir);
    // Grows the file to 3 * 2^30 = 3221225472 bytes by a hole at its end, so no data is written.
    ASSERT_EQ(::truncate(file().c_str(), 3LL << 30), 0);
    const auto t0 = std::chrono::steady_clock::now();
    Prefs p;
    p.open(dir);
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_LT(took, std::chrono::milliseconds(500));
    EXPECT_EQ(p.getInt("b"), 2);
    ASSERT_EQ(keptAside(dir).size(), 1u);
    // The size is unchanged, hole and all: the file was set aside as it was, not cut short.
    EXPECT_EQ(fs::file_size(keptAside(dir)[0]), 3ULL << 30);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than"), std::string::npos) << errors[0];
    Prefs again;
    again.open(dir);
    EXPECT_EQ(again.getInt("b"), 2) << "the keys from the backup were written back";
}

// ---------------------------------------------------------------- crash safety

constexpr int kKeys = 2053;

// One of two full stores; `gen` tells them apart in every value.
Prefs storeOf(const fs::path& dir, int gen) {
    Prefs p;
    p.open(dir);
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = std::string("k").append(std::to_string(i));
        // The types take turns, so all three sections are long. gen shifts the numbers by one: k3
        // is 30 or 31, k1 is 0.25 or 1.25.
        switch (i % 3) {
        case 0: p.setInt(key, i * 10 + gen); break;
        case 1: p.setFloat(key, i * 0.25f + gen); break;
        default: p.setString(key, "値" + std::to_string(i) + "/" + std::to_string(gen)); break;
        }
    }
    return p;
}

// Which store the folder holds: 0 or 1, or -1 when it matches neither exactly.
int whichStore(const fs::path& dir) {
    Prefs p;
    p.open(dir);
    if (p.keyCount() != static_cast<std::size_t>(kKeys)) return -1;
    // k0 falls to the int branch with the value 0 * 10 + gen, so it names the store the rest must
    // match.
    int gen = p.getInt("k0");
    if (gen != 0 && gen != 1) return -1;
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = std::string("k").append(std::to_string(i));
        bool same = false;
        switch (i % 3) {
        // storeOf gives no key the value -1, so a missing one cannot pass.
        case 0: same = p.getInt(key, -1) == i * 10 + gen; break;
        case 1: same = p.getFloat(key, -1) == i * 0.25f + gen; break;
        default: same = p.getString(key) == "値" + std::to_string(i) + "/" + std::to_string(gen); break;
        }
        if (!same) return -1;
    }
    return gen;
}

TEST_F(PrefsTest, AKilledSaveAlwaysLeavesTheOldOrTheNewStore) {
    Prefs stores[2] = {storeOf(dir, 0), storeOf(dir, 1)};
    ASSERT_TRUE(stores[0].save());
    ASSERT_EQ(whichStore(dir), 0);

    // Kill moments spread over a few saves, so that they land in every part of one.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i)
        stores[i % 2].save();
    auto perSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 4;
    std::mt19937 rng(2053);
    // From an instant kill to about three saves in: at 1000 us a save, 0 to 3200 us.
    std::uniform_int_distribution<long> moment(0, 3 * perSave.count() + 200);

    int seen[2] = {0, 0};
    for (int run = 0; run < 200; ++run) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternating makes every save after the first differ from the file, so it is written
            // and not skipped. The loop has no end: the child leaves it by the kill, and so cannot
            // run on into the rest of the test.
            for (int n = 0;; ++n)
                stores[n % 2].save();
        }
        usleep(static_cast<useconds_t>(moment(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so it no longer writes while the folder is checked.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Opens the folder as the next start would, repair included; errors staying empty to the
        // end shows that no repair was needed.
        int gen = whichStore(dir);
        ASSERT_NE(gen, -1) << "run " << run << " left a store that is neither the old nor the new";
        ++seen[gen];
    }
    EXPECT_TRUE(errors.empty());
    // Kills landed on both sides of a save.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    std::printf("kill -9 runs: %d left the first store, %d the second (one save takes %ld us)\n", seen[0],
                seen[1], static_cast<long>(perSave.count()));
}

// Two copies of the toy on one data folder (started twice, or both told to quit at
// a logout) save at the same moments; the store must still be one of them, whole.
TEST_F(PrefsTest, TwoProgramsSavingIntoOneFolderAtOnceAlwaysLeaveOneWholeStore) {
    Prefs stores[2] = {storeOf(dir, 0), storeOf(dir, 1)};
    std::string whole[2];
    for (int i = 0; i < 2; ++i) {
        // Saved once by itself, to get the exact bytes a whole store of each kind has.
        ASSERT_TRUE(stores[i].save());
        whole[i] = readFile(file());
    }
    pid_t savers[2];
    for (int i = 0; i < 2; ++i) {
        savers[i] = fork();
        ASSERT_GE(savers[i], 0);
        if (savers[i] == 0) {
            // The two stores differ, so the children keep replacing each other's file until they
            // are killed.
            for (;;)
                stores[i].save();
        }
    }
    int reads = 0, torn = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until && torn == 0) {
        const std::string bytes = readFile(file());
        // An absent file reads as "" and counts as torn as well, so there must be no moment
        // without a store.
        torn += bytes != whole[0] && bytes != whole[1];
        ++reads;
    }
    for (pid_t saver : savers) {
        // Stopped and reaped before the checks, so the last read sees a file neither saver is
        // changing.
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
    }
    EXPECT_EQ(torn, 0) << "a read of " << reads << " found neither store whole";
    const std::string last = readFile(file());
    EXPECT_TRUE(last == whole[0] || last == whole[1]) << "after both were killed";
}

// ---------------------------------------------------------------- paths

TEST_F(PrefsTest, TheUserDataFolderIsMadeOnFirstUse) {
    fs::path nested = dir / "a" / "b";
    // The trailing slash is dropped, and setting the folder does not make it; the first userData()
    // does.
    engine::paths::setUserData(nested.string() + "/");
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(engine::paths::userData(), nested.string());
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST_F(PrefsTest, AssetsDefaultToTheShippedFolderUntilSet) {
    EXPECT_TRUE(fs::is_directory(engine::paths::assets()));
    engine::paths::setAssets("/somewhere/else/");
    EXPECT_EQ(engine::paths::assets(), "/somewhere/else");
    engine::paths::setAssets("");
    EXPECT_EQ(engine::paths::assets(), ELEVATOR_ASSETS_DIR);
}

// The folders' names and the override's variable are the program's, given to the engine:
// another program's variable is not read, and its data folder has its own name.
TEST_F(PrefsTest, FoldersAndTheAssetsOverrideFollowTheProgramsIdentity) {
    const char* xdgWas = std::getenv("XDG_DATA_HOME");
    // Copied, since a later setenv may overwrite the text getenv points to; xdgWas then serves to
    // tell unset from empty.
    const std::string xdgKept = xdgWas ? xdgWas : "";
    engine::AppIdentity id;
    id.organisation = "some-studio";
    id.dataFolder = "some-toy";
    id.assetsEnvVar = "SOME_TOY_ASSETS";
    id.shareFolder = "some-toy";
    engine::paths::setIdentity(id);
    fs::create_directories(dir / "theirs");
    setenv("SOME_TOY_ASSETS", (dir / "theirs").c_str(), 1);
    // Called after each change of the variables, so that the next assets() goes by the new
    // environment.
    engine::paths::setAssets("");
    EXPECT_EQ(engine::paths::assets(), (dir / "theirs").string());
    unsetenv("SOME_TOY_ASSETS");
    setenv("ELEVATOR_TOY_ASSETS", (dir / "theirs").c_str(), 1);
    engine::paths::setAssets("");
    EXPECT_EQ(engine::paths::assets(), ELEVATOR_ASSETS_DIR) << "a variable the program did not name";
    unsetenv("ELEVATOR_TOY_ASSETS");
    setenv("SOME_TOY_ASSETS", (dir / "nothing").c_str(), 1);
    engine::paths::setAssets("");
    // A named folder that is missing gives no folder at all and an error line; falling back to the
    // shipped one would hide the mistake.
    EXPECT_EQ(engine::paths::assets(), "");
    EXPECT_EQ(errors, std::vector<std::string>{"paths: SOME_TOY_ASSETS names no folder: " +
                                               (dir / "nothing").string()});
    unsetenv("SOME_TOY_ASSETS");

    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    engine::paths::setUserData("");
    EXPECT_EQ(engine::paths::userData(), (dir / "xdg" / "some-studio" / "some-toy").string());
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "some-studio" / "some-toy"));

    if (xdgWas)
        setenv("XDG_DATA_HOME", xdgKept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Identity and folders are shared by the whole process, so they are put back for the tests
    // that follow; the user data is left on a test folder, not on one under a home.
    engine::paths::setIdentity({});
    engine::paths::setAssets("");
    engine::paths::setUserData(dir.string());
}

} // namespace
