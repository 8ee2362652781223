/*
 * Holds one clock for the whole program: advanceTime() moves it and the Time getters read it, with
 * the scaled and unscaled sums growing from the same clamped step.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/TimeControl.h"

namespace engine {
namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0;
    long frames = 0;
};
Clock clock;
} // namespace

float Time::deltaTime() { return clock.delta; }
float Time::unscaledDeltaTime() { return clock.unscaledDelta; }
double Time::time() { return clock.time; }
double Time::unscaledTime() { return clock.unscaledTime; }
float Time::timeScale() { return clock.scale; }
// Negative scales become 0, so game time can stop but not run backwards.
void Time::setTimeScale(float scale) { clock.scale = std::max(0.0f, scale); }
long Time::frameCount() { return clock.frames; }

namespace detail {
void advanceTime(float realDelta) {
    // A 2 s stall counts as 1/3 s; at scale 0.5 game time then gains 1/6 s.
    clock.unscaledDelta = std::clamp(realDelta, 0.0f, Time::kMaxDelta);
    clock.delta = clock.unscaledDelta * clock.scale;
    clock.time += clock.delta;
    clock.unscaledTime += clock.unscaledDelta;
    ++clock.frames;
}
void resetTime() { clock = Clock{}; }
} // namespace detail

} // namespace engine
