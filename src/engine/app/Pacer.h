#pragma once
// Holds a real-time loop to its frame rate by sleeping until the next frame is
// due; never spins. A loop that falls behind starts afresh instead of rushing to
// catch up.
#include <chrono>

namespace engine {

class Pacer {
public:
    Pacer();
    /// Sleeps until the next frame at `fps` is due; returns the real seconds since
    /// the previous call.
    double wait(int fps);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_, due_;
};

} // namespace engine
