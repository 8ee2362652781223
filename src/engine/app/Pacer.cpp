/*
 * Sleeps until an absolute due time that advances one period per call, so oversleeping does not
 * accumulate.
 */
#include "engine/app/Pacer.h"

#include <thread>

namespace engine {

Pacer::Pacer() : last_(Clock::now()), due_(last_) {}

double Pacer::wait(int fps) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
    due_ += period;
    const auto now = Clock::now();
    // At 50 fps, arriving 5 ms late keeps due_, leaving 15 ms to the next.
    if (due_ > now)
        std::this_thread::sleep_until(due_);
    else if (now - due_ > period)
        due_ = now; // fell behind: no burst of catch-up frames
    // Read after the sleep, so the result spans work and sleep.
    const auto woke = Clock::now();
    const double elapsed = std::chrono::duration<double>(woke - last_).count();
    last_ = woke;
    return elapsed;
}

} // namespace engine
