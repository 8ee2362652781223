/*
 * Measures sample buffers and reshapes them in place. Levels come in as decibels and pass through
 * dbToGain(), times come in as seconds and pass through toSamples(). The measuring functions feed
 * the shaping ones: master() sets its gain from gatedLoudnessDb(), and trimSilence() its threshold
 * from peak().
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace audiogen {

namespace {

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

} // namespace

// Rounds down: 0.012 s at 44.1 kHz is 529.2, so 529 samples.
std::size_t toSamples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

float peak(const Samples& s) {
    float p = 0.0f;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

double gatedLoudnessDb(const Samples& s) {
    const std::size_t block = toSamples(0.020);
    std::vector<double> powers;
    for (std::size_t start = 0; start < s.size(); start += block) {
        const std::size_t end = std::min(s.size(), start + block);
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i)
            sum += double(s[i]) * s[i];
        powers.push_back(sum / double(end - start));
    }
    if (powers.empty()) return -200.0;
    // A hundredth of the power is 20 dB below the loudest block. Pauses fall under the gate and
    // don't drag the mean down; the loudest block itself passes, so count is at least 1.
    const double gate = *std::max_element(powers.begin(), powers.end()) * 0.01;
    double sum = 0.0;
    int count = 0;
    for (double p : powers) {
        if (p >= gate) {
            sum += p;
            ++count;
        }
    }
    const double mean = sum / count;
    return mean > 0.0 ? 10.0 * std::log10(mean) : -200.0;
}

// Compares the jump from the last sample back to the first with the mean step inside the clip.
// Samples 0, 1, 2, 1 have a mean step of 1 and a seam of 1, so the ratio is 1.
double loopSeamRatio(const Samples& s) {
    if (s.size() < 2) return 0.0;
    double steps = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps += std::fabs(s[i] - s[i - 1]);
    const double meanStep = steps / double(s.size() - 1);
    const double seam = std::fabs(s.front() - s.back());
    return meanStep > 0.0 ? seam / meanStep : 0.0;
}

void applyGain(Samples& s, double gain) {
    for (float& x : s)
        x = static_cast<float>(x * gain);
}

void master(Samples& s, double loudnessDb, double ceilingDb) {
    applyGain(s, dbToGain(loudnessDb - gatedLoudnessDb(s)));
    // tanh above the knee: linear below it, and never past the ceiling however hot
    // the input, so the loudness stays where it was set.
    const double ceiling = dbToGain(ceilingDb);
    // With a ceiling of 1.0 the knee is 0.6 and the room 0.4: a sample of 1.0 becomes 0.6 + 0.4 *
    // tanh(1), about 0.90.
    const double knee = ceiling * 0.6;
    const double room = ceiling - knee;
    for (float& x : s) {
        const double a = std::fabs(x);
        if (a > knee) x = static_cast<float>(std::copysign(knee + room * std::tanh((a - knee) / room), x));
    }
}

void trimSilence(Samples& s, double thresholdDb) {
    // thresholdDb counts downwards from the peak, so 40 keeps what reaches a hundredth of it. In
    // an all-zero clip the threshold is 0 and nothing is cut.
    const float threshold = static_cast<float>(peak(s) * dbToGain(-thresholdDb));
    const auto loud = [threshold](float x) { return std::fabs(x) >= threshold; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) return;
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    // Signed arithmetic lets the 4 ms lead-in go below zero and be clamped to the start.
    const std::size_t begin =
        std::max<std::ptrdiff_t>(0, (first - s.begin()) - std::ptrdiff_t(toSamples(0.004)));
    const std::size_t end = std::min(s.size(), std::size_t(last - s.begin()) + toSamples(0.030));
    s = Samples(s.begin() + std::ptrdiff_t(begin), s.begin() + std::ptrdiff_t(end));
}

void fadeEdges(Samples& s, double inSeconds, double outSeconds) {
    // Clamped to the clip, so on a short one the two fades overlap and multiply.
    const std::size_t in = std::min(s.size(), toSamples(inSeconds));
    const std::size_t out = std::min(s.size(), toSamples(outSeconds));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= float(i) / float(out);
}

void removeDc(Samples& s) {
    // One-pole DC blocker, started from the first sample so it does not thump.
    constexpr double kPole = 0.995;
    double previousIn = s.empty() ? 0.0 : s.front();
    double previousOut = 0.0;
    for (float& x : s) {
        const double out = x - previousIn + kPole * previousOut;
        previousIn = x;
        previousOut = out;
        x = static_cast<float>(out);
    }
}

// Adds to what dst already holds, growing it with silence if needed. src must be a separate
// buffer, as the writes would otherwise alter it while it is read.
void mixInto(Samples& dst, const Samples& src, std::size_t at, double gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += static_cast<float>(src[i] * gain);
}

} // namespace audiogen
