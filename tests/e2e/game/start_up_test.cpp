// The start-up the benchmarks time: the marks come once each and in order, and a
// quit while the pages still decode ends at once without a word from a decoder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "ToyRun.h"

namespace e2e {
namespace {

std::string stderrOf(const ToyRun& run) {
    std::ifstream in(run.dir / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each mark's times, in the order they came.
std::map<std::string, std::vector<double>> marksOf(const std::string& text) {
    std::map<std::string, std::vector<double>> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, name;
        double at = 0;
        if (words >> word >> name >> at && word == "mark") out[name].push_back(at);
    }
    return out;
}

TEST(StartUp, MarksComeOnceEachInOrderFrameShownContentThenDecoded) {
    const ToyRun run =
        runToy(runFolder(), {}, "--render-every-frame --start-scene SceneTitle --seconds 4 --marks");
    ASSERT_EQ(run.exitCode, 0);
    auto marks = marksOf(stderrOf(run));
    for (const char* name : {"frame", "shown", "content", "decoded"})
        ASSERT_EQ(marks[name].size(), 1u) << name;
    EXPECT_LE(marks["frame"][0], marks["shown"][0]);
    EXPECT_LE(marks["frame"][0], marks["content"][0]);
    EXPECT_LE(marks["content"][0], marks["decoded"][0]);
}

TEST(StartUp, AQuitWhileThePagesStillDecodeIsQuietAndKeepsTheStore) {
    const ToyRun run = runToy(runFolder(), {}, "--render-every-frame --frames 2 --marks");
    ASSERT_EQ(run.exitCode, 0);
    const std::string text = stderrOf(run);
    EXPECT_EQ(marksOf(text)["frame"].size(), 1u);
    EXPECT_EQ(marksOf(text)["shown"].size(), 0u) << "the splash's first frames are its flat backdrop alone";
    EXPECT_EQ(marksOf(text)["content"].size(), 0u) << "the pages were done: nothing was cut short";
    EXPECT_EQ(text.find("libpng"), std::string::npos) << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_TRUE(storeFile(run).is_object());
}

} // namespace
} // namespace e2e
