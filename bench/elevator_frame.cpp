// The elevator scene's whole frame of simulation (engine and game, nothing drawn)
// while the car travels the full range with 10 sparkles and 3 illustrations in
// flight, fed by touches as a child's taps arrive. Between trips (arrival, doors,
// the next departure) the clock stops; only travelling frames are timed.
// The second case adds building the draw list and its fingerprint, which a real
// window does every frame to see whether the picture changed.
#include <benchmark/benchmark.h>

#include "ElevatorRig.h"
#include "engine/ui/DrawList.h"

namespace {

// Timed frames, with the effects kept going; `extra` runs after each frame.
template <class Extra> void tripFrames(benchmark::State& state, Extra extra) {
    bench::ElevatorRig rig;
    if (!rig.startTrip()) {
        state.SkipWithError("the car never left: no elevator controller in this build?");
        return;
    }
    rig.run(2.0f, true); // the effects reach their numbers
    double sparkles = 0, illustrations = 0;
    long frames = 0, trips = 1;
    for (auto _ : state) {
        if (!rig.moving()) {
            state.PauseTiming();
            ++trips;
            const bool left = rig.startTrip();
            state.ResumeTiming();
            if (!left) {
                state.SkipWithError("the car did not leave again");
                break;
            }
        }
        rig.keepEffects();
        rig.step();
        extra();
        sparkles += rig.sparkles();
        illustrations += rig.illustrations();
        ++frames;
    }
    if (frames == 0) return;
    state.counters["sparkles"] = sparkles / double(frames);
    state.counters["illustrations"] = illustrations / double(frames);
    state.counters["trips"] = double(trips);
}

void BM_ElevatorTripFrame(benchmark::State& state) {
    tripFrames(state, [] {});
}
BENCHMARK(BM_ElevatorTripFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ElevatorTripFrameAndDrawList(benchmark::State& state) {
    engine::ui::DrawList list;
    tripFrames(state, [&] {
        engine::ui::buildDrawList(list);
        benchmark::DoNotOptimize(list.fingerprint());
    });
    state.counters["quads"] = double(list.commands().size());
}
BENCHMARK(BM_ElevatorTripFrameAndDrawList)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
