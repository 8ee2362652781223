#include "MachineSounds.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Synth.h"

namespace audiogen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHumLoudness = -26.0; // a bed under the voices, never over them
constexpr double kStartLoudness = -22.0;

// Every component completes a whole number of cycles in the loop, so the sample
// after the last one is the first one again: multiples of 1 / kLoopSeconds Hz.
constexpr double kLoopSeconds = 4.0;

struct Sine {
    double freq;
    double gain;
    double phase;
};

// Mains-like motor hum: a 55 Hz fundamental with its harmonics (the upper ones
// carry it on small speakers) and a faint whine.
const Sine kHumPartials[] = {{55.0, 0.45, 0.0},  {110.0, 1.0, 1.1},  {165.0, 0.30, 2.3},  {220.0, 0.45, 0.4},
                             {330.0, 0.12, 1.9}, {440.0, 0.06, 2.8}, {987.25, 0.015, 0.7}};
// A slow, uneven swell, as the car sways on its ropes.
const Sine kHumSway[] = {{0.5, 0.12, 0.0}, {1.25, 0.05, 1.3}};

void requireWholeCycles(const Sine& s) {
    const double cycles = s.freq * kLoopSeconds;
    if (std::fabs(cycles - std::round(cycles)) > 1e-9) {
        throw std::logic_error("hum component of " + std::to_string(s.freq) + " Hz does not fit the loop");
    }
}

double sumOf(const Sine* begin, const Sine* end, double t) {
    double sum = 0.0;
    for (const Sine* s = begin; s != end; ++s)
        sum += s->gain * std::sin(kTwoPi * s->freq * t + s->phase);
    return sum;
}

/// Band-limited rumble that is periodic in the loop: the filters run twice round
/// the same white noise and only the second lap is kept, when their state has
/// settled to what it is at the end of every lap.
Samples loopedRumble(std::size_t length) {
    Noise noise(0xe1e7);
    Samples white(length);
    for (float& x : white)
        x = noise.next();
    OnePole low(320.0);
    OnePole lower(320.0); // twice over: a rumble without hiss
    OnePole high(60.0);
    Samples out(length);
    for (std::size_t lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < length; ++i)
            out[i] = high.highPass(lower.lowPass(low.lowPass(white[i])));
    }
    return out;
}

Samples hum() {
    for (const Sine& s : kHumPartials)
        requireWholeCycles(s);
    for (const Sine& s : kHumSway)
        requireWholeCycles(s);
    const std::size_t length = toSamples(kLoopSeconds);
    Samples out = loopedRumble(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = double(i) / kRate;
        const double sway = 1.0 + sumOf(std::begin(kHumSway), std::end(kHumSway), t);
        out[i] = static_cast<float>(
            sway * (0.6 * out[i] + 0.25 * sumOf(std::begin(kHumPartials), std::end(kHumPartials), t)));
    }
    if (loopSeamRatio(out) > 2.0) throw std::logic_error("the hum loop has a seam");
    return out;
}

Samples startOfTrip() {
    constexpr double kSpinStart = 0.05;
    constexpr double kSpinLength = 1.3;
    Samples s;
    // The brake lets go: a soft, low thump.
    addTone(s, 0.0,
            {.freq = 95.0, .endFreq = 60.0, .glide = 0.08, .timbre = {{1.0, 1.0, 0.07}, {2.0, 0.3, 0.04}}});
    // The motor spins up towards the pitch of the hum that follows, and air starts to move.
    Samples spin;
    addTone(spin, 0.0,
            {.freq = 40.0,
             .endFreq = 110.0,
             .glide = 0.9,
             .timbre = {{1.0, 0.5, 100.0}, {2.0, 1.0, 100.0}, {3.0, 0.35, 100.0}},
             .length = kSpinLength});
    Noise noise(0xa1a);
    OnePole air(450.0);
    OnePole softer(450.0); // twice over: a rush of air, not a hiss
    for (std::size_t i = 0; i < spin.size(); ++i) {
        const double swell = std::sin(std::numbers::pi * double(i) / double(spin.size()));
        const float rush = softer.lowPass(air.lowPass(noise.next()));
        spin[i] = static_cast<float>(swell * swell * (0.4 * spin[i] + 1.2 * rush));
    }
    mixInto(s, spin, toSamples(kSpinStart), 0.8);
    return s;
}

} // namespace

Clips machineSounds() {
    return {
        {"BGM/se_elevator_loop", hum(), kHumLoudness, true},
        {"SE/se_ev_move", startOfTrip(), kStartLoudness},
    };
}

} // namespace audiogen
