#include "Resample.h"

#include <array>
#include <cmath>
#include <numbers>

namespace audiogen {

namespace {

constexpr int kTaps = 24; // per side; enough to keep images of the voice well under the noise floor

/// Weights for the input samples k + 0.5 steps either side of a midpoint
/// (Blackman-windowed sinc), scaled so a constant passes unchanged.
std::array<double, kTaps> halfStepWeights() {
    std::array<double, kTaps> h{};
    double sum = 0.0;
    for (int k = 0; k < kTaps; ++k) {
        const double x = k + 0.5;
        const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double w = x / (kTaps + 0.5);
        const double window =
            0.42 + 0.5 * std::cos(std::numbers::pi * w) + 0.08 * std::cos(2 * std::numbers::pi * w);
        h[std::size_t(k)] = sinc * window;
        sum += 2 * h[std::size_t(k)];
    }
    for (double& v : h)
        v /= sum;
    return h;
}

} // namespace

Samples upsampleTwice(const Samples& in) {
    static const std::array<double, kTaps> h = halfStepWeights();
    const auto n = std::ptrdiff_t(in.size());
    const auto at = [&](std::ptrdiff_t i) { return (i >= 0 && i < n) ? double(in[std::size_t(i)]) : 0.0; };
    Samples out(in.size() * 2);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        double mid = 0.0;
        for (int k = 0; k < kTaps; ++k)
            mid += h[std::size_t(k)] * (at(i - k) + at(i + 1 + k));
        out[std::size_t(2 * i)] = in[std::size_t(i)];
        out[std::size_t(2 * i + 1)] = static_cast<float>(mid);
    }
    return out;
}

} // namespace audiogen
