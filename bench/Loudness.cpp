// The K-weighting filter is the standard's two biquads (a high shelf of +4 dB above
// about 1.7 kHz and a high-pass at 38 Hz), computed for the signal's rate from their
// analogue prototype so that 48 kHz gives the coefficients the standard prints. The
// true peak interpolates with a Kaiser-windowed sinc of 48 taps a phase, longer than
// the standard's example filter, so that a measured peak is never flattered.
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

namespace loudness {
namespace {

// Turns interleaved samples into loudness and peak figures. measure() runs each channel through
// shelf and high-pass in hopPowers(), keeps only mean power per 10 ms hop, and builds the 400 ms
// windows and both gates from those hops. Peaks take a separate path over the unfiltered samples,
// truePeakDb() interpolating between them. Powers stay linear while they are averaged and become
// decibels only for comparison or output, with minus infinity standing for silence.
constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    // Transposed direct form II: z1 must be updated before z2, since it needs the z2 left by the
    // previous sample. The state carries over between calls, so one Biquad serves one channel, fed
    // in order.
    double step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent prewarps the corner frequency, so it lands at f0 whatever the rate.
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator stays 1, -2, 1, not divided by a0, as in the standard's table; dividing it
    // would shift every reading.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs(double meanSquare) {
    // The -0.691 offsets the K filter's gain near 1 kHz. A power of 0 gives minus infinity, which
    // loses every maximum and fails the gate.
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

double db(double amplitude) {
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

// K-weighted power summed over the channels (all weighted 1, as for stereo), in hops of
// `hop` frames.
std::vector<double> hopPowers(const Signal& s, std::size_t hop) {
    std::vector<double> hops(s.frames() / hop, 0.0);
    for (int c = 0; c < s.channels; ++c) {
        // Fresh filters for each channel, so no state leaks from one into the next.
        Biquad a = shelf(s.rate), b = highPass(s.rate);
        // Frames after the last whole hop are left out, which also keeps i / hop in range.
        for (std::size_t i = 0; i < hops.size() * hop; ++i) {
            const double y = b.step(a.step(s.samples[i * s.channels + c]));
            hops[i / hop] += y * y;
        }
    }
    for (double& h : hops)
        h /= double(hop);
    return hops;
}

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        // Each term is the last times (x / 2k) squared, so no factorial is formed; 39 terms are
        // ample for the arguments up to 8 used here.
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

} // namespace

Signal Signal::slice(double from, double to) const {
    const auto frame = [&](double t) {
        return std::min(frames(), static_cast<std::size_t>(std::max(0.0, t) * rate));
    };
    // An end before the start gives an empty slice.
    const std::size_t a = frame(from), b = std::max(a, frame(to));
    Signal out{{}, channels, rate};
    out.samples.assign(samples.begin() + a * channels, samples.begin() + b * channels);
    return out;
}

Signal readRaw16(const std::string& path, int channels, int rate, std::size_t* fullScale) {
    Signal s{{}, channels, rate};
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t full = 0;
    s.samples.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Going through uint8_t stops a negative char from sign-extending over the other byte.
        const auto v = static_cast<std::int16_t>(std::uint16_t(std::uint8_t(bytes[i])) |
                                                 std::uint16_t(std::uint8_t(bytes[i + 1])) << 8);
        full += v == 32767 || v == -32768;
        s.samples.push_back(float(v) / 32768.0f);
    }
    // Drops an incomplete last frame; its samples have already been counted in `full`.
    s.samples.resize(s.frames() * channels);
    if (fullScale) *fullScale = full;
    return s;
}

double truePeakDb(const Signal& s) {
    constexpr int kPhases = 4, kHalf = 24, kTaps = 2 * kHalf;
    const double beta = 8.0;
    double taps[kPhases][kTaps];
    for (int p = 0; p < kPhases; ++p)
        for (int j = 0; j < kTaps; ++j) {
            // Distance from tap j to the point p/4 of a frame after frame i; tap 23 sits on frame
            // i itself.
            const double t = (kHalf - 1) + double(p) / kPhases - j;
            const double x = kPi * t, w = t / kHalf;
            const double sinc = t == 0 ? 1.0 : std::sin(x) / x;
            taps[p][j] = std::abs(w) < 1 ? sinc * besselI0(beta * std::sqrt(1 - w * w)) / besselI0(beta) : 0;
        }
    double peak = 0;
    const auto n = static_cast<long>(s.frames());
    for (int c = 0; c < s.channels; ++c)
        for (long i = 0; i < n; ++i) {
            peak = std::max(peak, double(std::abs(s.samples[i * s.channels + c])));
            // Phase 0 is the sample itself, already taken above.
            for (int p = 1; p < kPhases; ++p) {
                double v = 0;
                for (int j = 0; j < kTaps; ++j) {
                    // Signed, because k runs below 0 near the start; frames outside the signal
                    // count as silence.
                    const long k = i - (kHalf - 1) + j;
                    if (k >= 0 && k < n) v += taps[p][j] * s.samples[k * s.channels + c];
                }
                peak = std::max(peak, std::abs(v));
            }
        }
    return db(peak);
}

Measures measure(const Signal& s) {
    const std::size_t hop = std::max<std::size_t>(1, s.rate / 100); // 10 ms
    const std::vector<double> hops = hopPowers(s, hop);
    constexpr std::size_t kBlock = 40; // 400 ms of hops
    auto block = [&](std::size_t first) {
        double sum = 0;
        for (std::size_t i = first; i < first + kBlock; ++i)
            sum += hops[i];
        return sum / kBlock;
    };
    Measures m{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0, 0};
    std::vector<double> gated; // blocks 100 ms apart, above the absolute gate
    // Under 40 hops no block fits, and both loudness figures stay minus infinity.
    for (std::size_t first = 0; first + kBlock <= hops.size(); ++first) {
        const double power = block(first);
        m.momentaryMax = std::max(m.momentaryMax, lufs(power));
        // Every tenth hop starts a gating block, so neighbours overlap by 75 %.
        if (first % 10 == 0 && lufs(power) > -70.0) gated.push_back(power);
    }
    if (!gated.empty()) {
        double mean = 0;
        for (double p : gated)
            mean += p;
        // Blocks of power 0.1 and 0.001 average 0.0505, or -13.66 LUFS; the gate at -23.66 drops
        // the quiet one (-30.69), leaving -10.69.
        const double relative = lufs(mean / gated.size()) - 10.0;
        double sum = 0;
        std::size_t kept = 0;
        for (double p : gated)
            if (lufs(p) > relative) sum += p, ++kept;
        if (kept) m.integrated = lufs(sum / kept);
    }
    double peak = 0;
    for (float v : s.samples)
        peak = std::max(peak, double(std::abs(v)));
    m.samplePeak = db(peak);
    m.truePeak = truePeakDb(s);
    return m;
}

} // namespace loudness
