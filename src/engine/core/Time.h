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
};

} // namespace engine
