// What a parent's settings go through across runs: first run, second run, and a
// store damaged by something outside the toy.
#include <fstream>
#include <random>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

// Replaces the whole store with the given bytes. Binary mode keeps them unchanged on every
// platform, which the random-bytes test needs for its exact comparison. The folder has to exist
// already.
void writeStore(const e2e::fs::path& dataDir, const std::string& bytes) {
    std::ofstream(dataDir / "prefs.json", std::ios::binary) << bytes;
}

TEST(SaveStore, FirstRunStoresTheDefaultsAndASecondRunLoadsThem) {
    const auto dir = e2e::runFolder();
    const ToyRun first = e2e::runToy(dir, {}, "--seconds 0.5");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.logTime("data first"));
    const Json store = e2e::storeFile(first);
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(store["int"]["data_init"], 1);
    EXPECT_EQ(store["int"]["other_data108"], 2);
    EXPECT_EQ(store["int"]["other_data109"], 8);
    EXPECT_EQ(store["int"]["other_data211"], 5);
    // A slot whose default is 0 is written out too. 2047 is the highest slot number, so the store
    // reaches to its end.
    EXPECT_EQ(store["int"]["other_data2047"], 0);

    // The same folder is used again, so this run starts from the file the first one wrote. It must
    // neither set the defaults anew nor find anything to repair.
    const ToyRun second = e2e::runToy(dir, {}, "--seconds 0.5");
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_FALSE(second.logTime("data first"));
    EXPECT_FALSE(second.logTime("repaired"));
}

TEST(SaveStore, AFloorRangeOnlyADamagedStoreCanHoldIsRepairedAndSaid) {
    const auto dir = e2e::runFolder();
    // Only slot 108 is out of range here; 109 and 211 hold their usual defaults, so the repair has
    // a single cause.
    writeStore(dir / "data",
               R"({"int":{"data_init":1,"other_data108":99,"other_data109":8,"other_data211":5}})");
    const ToyRun run = e2e::runToy(dir, {}, "--seconds 0.5");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.logTime("slot 108 held 99"));
    // The bad lower end goes back to its default of 2, and the repaired value is in the file after
    // the run.
    EXPECT_EQ(e2e::storeFile(run)["int"]["other_data108"], 2);
}

// What a first run cut short by an older build left: the mark, but not the defaults.
TEST(SaveStore, AStoreWithOnlyTheFirstRunMarkGetsTheDefaultsBack) {
    const auto dir = e2e::runFolder();
    writeStore(dir / "data", R"({"int":{"data_init":1}})");
    const ToyRun run = e2e::runToy(dir, {}, "--seconds 0.5");
    ASSERT_EQ(run.exitCode, 0);
    // The mark alone is enough for the toy not to treat this as a first run, so the defaults have
    // to come from the check for absent slots.
    EXPECT_FALSE(run.logTime("data first"));
    EXPECT_TRUE(run.logTime("lacks slots"));
    EXPECT_FALSE(run.logTime("is not a range of floors")) << "the floors were given, not repaired from 0..0";
    const Json store = e2e::storeFile(run);
    EXPECT_EQ(store["int"]["other_data211"], 5);
    EXPECT_EQ(store["int"]["other_data108"], 2);
    EXPECT_EQ(store["int"]["other_data109"], 8);

    const ToyRun second = e2e::runToy(dir, {}, "--seconds 0.5");
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_FALSE(second.logTime("lacks slots")) << "the repair was saved";
}

// Damaged entries, the first-run mark among them, cost only their own keys.
TEST(SaveStore, DamagedEntriesCostOnlyTheirOwnKeys) {
    const auto dir = e2e::runFolder();
    // Two entries have the wrong type: the mark is a fraction and slot 211 is a string. The floors
    // 3 and 6 differ from the defaults 2 and 8, so a store that was reset as a whole would show up
    // below.
    const std::string damaged = R"({"int":{"data_init":1.5,"other_data103":2,"other_data108":3,)"
                                R"("other_data109":6,"other_data211":"loud"}})";
    writeStore(dir / "data", damaged);
    const ToyRun run = e2e::runToy(dir, {}, "--seconds 0.5");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.logTime("data first")) << "a parent's store is no first run";
    EXPECT_TRUE(run.logTime("\"other_data211\""));
    const Json store = e2e::storeFile(run);
    // The mark is written back as a whole number, and slot 211 returns to its default of 5, while
    // 103, 108 and 109 keep what the parent had set.
    EXPECT_EQ(store["int"]["data_init"], 1);
    EXPECT_EQ(store["int"]["other_data103"], 2);
    EXPECT_EQ(store["int"]["other_data108"], 3);
    EXPECT_EQ(store["int"]["other_data109"], 6);
    EXPECT_EQ(store["int"]["other_data211"], 5);
    int kept = 0;
    // rfind with position 0 matches only at the start of the name, so it is a prefix test, and the
    // comparison adds 1 for a match and 0 otherwise.
    for (const auto& entry : e2e::fs::directory_iterator(dir / "data"))
        kept += entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 1);
}

TEST(SaveStore, AStoreOfRandomBytesIsKeptAsideAndTheToyStartsWithDefaults) {
    const auto dir = e2e::runFolder();
    std::string junk(4096, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. The cast
    // below keeps the low eight bits of each number.
    std::mt19937 gen(7);
    for (char& c : junk)
        c = static_cast<char>(gen());
    writeStore(dir / "data", junk);
    const ToyRun run = e2e::runToy(dir, {}, "--seconds 2");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.logTime("data first"));
    EXPECT_TRUE(run.sceneTime("activate", "SceneSplash"));
    int kept = 0;
    for (const auto& entry : e2e::fs::directory_iterator(dir / "data")) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The copy set aside has to equal the junk byte for byte, so it is read in binary mode as
        // well.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
        ++kept;
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(e2e::storeFile(run)["int"]["other_data108"], 2);
}

} // namespace
