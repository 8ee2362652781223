#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

namespace {

// A partial has faded below -46 dB, under anything a speaker in a room shows,
// after ln(200) ≈ 5.3 decay times.
constexpr double kRingOut = 5.3;
constexpr double kCutFade = 0.005;

double naturalLength(const Tone& tone) {
    double longest = 0.0;
    for (const Partial& p : tone.timbre)
        longest = std::max(longest, p.decay);
    return tone.attack + longest * kRingOut;
}

} // namespace

void addTone(Samples& out, double at, const Tone& tone) {
    const double length = tone.length > 0 ? tone.length : naturalLength(tone);
    // A cut tone is still loud at its end and fades quickly; one that rings out
    // is faded over its last fifth so that its end, however faint, never ticks.
    const double fadeOut = tone.length > 0 ? kCutFade : 0.2 * length;
    const std::size_t first = toSamples(at);
    const std::size_t count = toSamples(length);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    const double endFreq = tone.endFreq > 0 ? tone.endFreq : tone.freq;
    double phase = 0.0; // of the fundamental, in radians; partials run at multiples of it
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double freq = (tone.glide > 0 && t < tone.glide)
                                ? tone.freq * std::pow(endFreq / tone.freq, t / tone.glide)
                                : endFreq;
        double envelope = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
        envelope *= std::clamp((length - t) / fadeOut, 0.0, 1.0);
        double sum = 0.0;
        for (const Partial& p : tone.timbre)
            sum += p.gain * std::exp(-t / p.decay) * std::sin(phase * p.ratio);
        out[first + i] += static_cast<float>(tone.gain * envelope * sum);
        phase += 2.0 * std::numbers::pi * freq / kRate;
    }
}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

OnePole::OnePole(double cutoffHz)
    : coefficient_(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kRate))) {}

float OnePole::lowPass(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

} // namespace audiogen
