// The desktop host's frame loop: which time each frame counts, when the loop ends and
// what it returns. (The browser's loop is the page's and is tried in a browser.)
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Host.h"

namespace engine::host {
namespace {

// A loop of `frames` frames that records the time each one counted.
struct Recorder {
    std::vector<double> dts;
    int finished = 0;
    MainLoop loop(int frames) {
        MainLoop l;
        l.frame = [this, frames](double dt) {
            dts.push_back(dt);
            return int(dts.size()) < frames;
        };
        l.finish = [this] {
            ++finished;
            return 7;
        };
        l.frameRate = [] { return 1000; }; // a millisecond a frame keeps the test quick
        return l;
    }
};

TEST(HostLoop, RunsFramesUntilOneEndsTheRunThenFinishesOnceWithItsCode) {
    Recorder r;
    MainLoop loop = r.loop(3);
    loop.paced = false;
    EXPECT_EQ(runMainLoop(loop), 7);
    EXPECT_EQ(r.dts.size(), 3u);
    EXPECT_EQ(r.finished, 1);
}

TEST(HostLoop, UnpacedFramesEachCountTheFirstStepAndAFixedStepOverridesIt) {
    Recorder plain;
    MainLoop loop = plain.loop(3);
    loop.paced = false;
    loop.firstDt = 0.25;
    runMainLoop(loop);
    EXPECT_EQ(plain.dts, (std::vector<double>{0.25, 0.25, 0.25}));

    Recorder fixed;
    loop = fixed.loop(3);
    loop.fixedDt = 0.05; // paced, and still the fixed step
    runMainLoop(loop);
    EXPECT_EQ(fixed.dts, (std::vector<double>{0.05, 0.05, 0.05}));
}

TEST(HostLoop, PacedFramesCountTheRealTimeSinceTheLastAfterTheFirstStep) {
    Recorder r;
    MainLoop loop = r.loop(4);
    loop.firstDt = 0.5;
    runMainLoop(loop);
    ASSERT_EQ(r.dts.size(), 4u);
    EXPECT_EQ(r.dts[0], 0.5);
    // Each wait ends a millisecond after the last was due, or later on a busy machine.
    double waited = 0;
    for (std::size_t i = 1; i < r.dts.size(); ++i) {
        EXPECT_GT(r.dts[i], 0.0) << "frame " << i;
        EXPECT_LT(r.dts[i], 0.25) << "frame " << i; // not the first step again
        waited += r.dts[i];
    }
    EXPECT_GE(waited, 0.0029);
}

} // namespace
} // namespace engine::host
