/*
 * Writes one line of each level and compares what reaches stderr with what a listener hears, with
 * debug logging off and on. The two outputs filter differently, so both are recorded in one go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;

namespace {

using LogTest = ProcessFixture;

// What one line of each level leaves on stderr, and what a listener heard.
struct Written {
    std::string err;
    std::vector<LogLevel> heard;
};

Written writeOneOfEach() {
    Written w;
    log::addListener([&](LogLevel level, const std::string&) { w.heard.push_back(level); });
    // Captured around the four log calls alone, so other output can't get into the comparison.
    testing::internal::CaptureStderr();
    log::debug("d");
    log::info("i");
    log::warning("w");
    log::error("e");
    w.err = testing::internal::GetCapturedStderr();
    return w;
}

TEST_F(LogTest, WithoutDebugLoggingTheTerminalShowsOnlyWhatIsWrongAndTheTraceHearsTheInfoToo) {
    log::setDebugEnabled(false);
    const Written w = writeOneOfEach();
    EXPECT_EQ(w.err, "[warning] w\n[error] e\n");
    // With the switch off, a debug line is kept from listeners too, while info is kept from stderr
    // alone.
    EXPECT_EQ(w.heard, (std::vector<LogLevel>{LogLevel::Info, LogLevel::Warning, LogLevel::Error}));
}

TEST_F(LogTest, WithDebugLoggingEveryLevelReachesTheTerminal) {
    log::setDebugEnabled(true);
    const Written w = writeOneOfEach();
    EXPECT_EQ(w.err, "[debug] d\n[info] i\n[warning] w\n[error] e\n");
    EXPECT_EQ(w.heard.size(), 4u);
}

} // namespace
