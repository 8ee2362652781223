#pragma once
// The few building blocks that every synthesised clip is made of: ringing tones
// built from partials, and filtered noise.
#include <cstdint>
#include <vector>

#include "Signal.h"

namespace audiogen {

/// One sine component of a tone: frequency as a multiple of the tone's, level,
/// and the time in seconds over which it dies away by 1/e.
struct Partial {
    double ratio;
    double gain;
    double decay;
};
using Timbre = std::vector<Partial>;

struct Tone {
    double freq;        ///< Hz at the start
    double endFreq = 0; ///< Hz reached after `glide` seconds; 0 keeps `freq`
    double glide = 0;   ///< seconds of exponential pitch sweep
    Timbre timbre;
    double gain = 1.0;
    double attack = 0.003; ///< seconds of linear rise
    double length = 0;     ///< seconds, cut with a short fade; 0 lets every partial ring out
};

/// Adds the tone into `out` starting `at` seconds in, growing `out` as needed.
void addTone(Samples& out, double at, const Tone& tone);

/// Deterministic white noise in -1..1 (xorshift32), so regenerated clips are identical.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();

private:
    std::uint32_t state_;
};

/// One-pole low-pass; `highPass` gives the complement (input minus low-pass).
class OnePole {
public:
    explicit OnePole(double cutoffHz);
    float lowPass(float x);
    float highPass(float x) { return x - lowPass(x); }

private:
    float coefficient_;
    float state_ = 0.0f;
};

} // namespace audiogen
