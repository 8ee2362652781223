// The background worker and its pool: pool jobs run side by side, and a stop ends
// both at once and leaves them ready for new jobs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Background.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override { World::reset(); }
    void TearDown() override { World::reset(); }
};

// Waits up to a second for `flag`.
bool waitFor(const std::atomic<bool>& flag) {
    // At least 1000 sleeps of 1 ms. A false result means the time ran out, so a job waiting here
    // ends even if its partner has not run.
    for (int i = 0; i < 1000 && !flag; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

TEST_F(BackgroundTest, PoolJobsRunSideBySide) {
    if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "a pool of one thread on this machine";
    std::atomic<bool> firstRuns{false}, secondRuns{false}, firstSaw{false}, secondSaw{false};
    // Each job raises its own flag before waiting for the other's. Run one after the other, the
    // first would time out and leave firstSaw false.
    background::runInPool([&] {
        firstRuns = true;
        firstSaw = waitFor(secondRuns);
    });
    background::runInPool([&] {
        secondRuns = true;
        secondSaw = waitFor(firstRuns);
    });
    background::waitIdle();
    EXPECT_TRUE(firstSaw);
    EXPECT_TRUE(secondSaw);
}

TEST_F(BackgroundTest, AStopEndsWorkerAndPoolTogetherAndBothTakeJobsAgain) {
    std::atomic<int> ran{0};
    std::atomic<bool> sawStop{false};
    for (int i = 0; i < 2; ++i)
        background::runInPool([&] {
            // These jobs end only when a stop is announced, so they keep pool threads busy until
            // then.
            while (!background::stopping())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawStop = true;
        });
    // The worker's jobs alone need 50 * 5 = 250 ms, so most are still queued when the stop comes.
    for (int i = 0; i < 50; ++i) {
        background::run([&] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
        background::runInPool([&] { ++ran; });
    }
    // Gives a looping job time to start; if both were dropped from the queue, sawStop would stay
    // false.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    background::stop();
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(background::pending(), 0u);
    EXPECT_FALSE(background::stopping());

    // Some counting jobs may have run before the stop, so the count restarts.
    ran = 0;
    background::run([&] { ++ran; });
    background::runInPool([&] { ++ran; });
    background::waitIdle();
    EXPECT_EQ(ran, 2);
}

} // namespace
