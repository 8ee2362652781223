// --check-invariants: the engine asks the game's checker once after every frame and
// ends the run, cleanly and with exit code 3, at the first rule that breaks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {

struct ProbeRun {
    int exitCode = -1;
    std::vector<long> askedAt; // the frames after which the checker was asked
    bool brokenLogged = false;
};

/// A run of the bare engine for 20 frames whose checker breaks after frame breakAt (0: never).
ProbeRun runFrames(bool check, long breakAt) {
    // ctest runs each case as a process of its own, side by side: one folder each.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("elevator-invariant-check-" + std::to_string(getpid())))
            .string();
    std::vector<std::string> words = {"probe", "--headless", "--frames", "20", "--data-dir", dir};
    if (check) words.push_back("--check-invariants");
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    ProbeRun run;
    engine::GameHooks hooks;
    hooks.checkInvariants = [&run, breakAt]() -> std::string {
        run.askedAt.push_back(long(engine::Time::frameCount()));
        return run.askedAt.back() == breakAt ? "probe rule: frame " + std::to_string(breakAt) : "";
    };
    LogCapture logs;
    engine::AppIdentity probe;
    probe.name = "probe";
    run.exitCode = engine::Application::run(int(argv.size()), argv.data(), probe, hooks);
    run.brokenLogged =
        logs.count(engine::LogLevel::Error, "invariant broken at frame " + std::to_string(breakAt) +
                                                ": probe rule: frame " + std::to_string(breakAt) +
                                                "; the run ends") == 1;
    std::filesystem::remove_all(dir);
    return run;
}

TEST(InvariantCheck, TheFirstBrokenRuleIsLoggedWithItsFrameAndEndsTheRunWithCodeThree) {
    const ProbeRun run = runFrames(true, 4);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.askedAt, (std::vector<long>{1, 2, 3, 4}));
    EXPECT_TRUE(run.brokenLogged);
}

TEST(InvariantCheck, RulesThatHoldAreAskedEveryFrameAndTheRunEndsNormally) {
    const ProbeRun run = runFrames(true, 0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.askedAt.size(), 20u);
}

TEST(InvariantCheck, WithoutTheOptionTheCheckerIsNeverAsked) {
    const ProbeRun run = runFrames(false, 1);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.askedAt.empty());
}

} // namespace
