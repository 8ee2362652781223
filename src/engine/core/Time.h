#pragma once
// Frame time, as the game code reads it. World advances it once a frame.

namespace engine {

struct Time {
    /// Game time of this frame in seconds (scaled, capped at a third of a second).
    static float deltaTime();
    /// Real time of this frame in seconds (not scaled, same cap).
    static float unscaledDeltaTime();
    /// Game seconds since launch.
    static double time();
    /// Real seconds since launch.
    static double unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    /// Frames run since launch, the current one included.
    static long frameCount();

    static constexpr float kMaxDelta = 1.0f / 3.0f;
    /// Seconds by which an instant (a wait's end, a tween event, a scripted moment,
    /// a hold that must last) may be missed and still count as reached. Clocks are
    /// double sums of float frame times, and durations are often floats, which carry
    /// a rounding of up to 6e-8 of themselves: this covers durations of a couple of
    /// minutes and stays a thousandth of a frame, too little for anyone to see.
    static constexpr double kInstantSlack = 1e-5;
};

} // namespace engine
