// The limiter's gain for input frame m is the smallest gain that any frame of the
// look-ahead window [m - L + 1, m] requires, held, released, and then averaged over
// the same L frames. The average of L gains that each already keep frame m - L + 1
// under the ceiling keeps it there too, and that is the frame that leaves with it:
// the attack is a smooth L-frame ramp that always ends at or below the gain the peak
// needs. The detector looks kHalfTaps frames further ahead for the interpolation.
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kLookaheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.08;

double sinc(double t) { return t == 0 ? 1.0 : std::sin(kPi * t) / (kPi * t); }
} // namespace

Limiter::Limiter(int rate, int channels, float ceilingDb)
    : channels_(std::max(1, channels)),
      lookahead_(std::max(1, static_cast<int>(std::lround(kLookaheadSeconds * rate)))),
      ceiling_(static_cast<float>(std::pow(10.0, ceilingDb / 20.0))),
      releaseCoef_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * std::max(1, rate))))) {
    // Points a quarter, a half and three quarters of the way to the next sample, by a
    // Lanczos kernel reaching kHalfTaps samples to either side.
    interpBound_ = 1;
    for (int k = 1; k < kPhases; ++k) {
        float sum = 0;
        for (int j = 0; j < kTaps; ++j) {
            const double t = (kHalfTaps - 1) + double(k) / kPhases - j;
            phase_[k - 1][j] = static_cast<float>(sinc(t) * sinc(t / kHalfTaps));
            sum += std::abs(phase_[k - 1][j]);
        }
        interpBound_ = std::max(interpBound_, sum);
    }
    inputSize_ = lookahead_ + kHalfTaps;
    input_.assign(std::size_t(inputSize_) * channels_, 0.0f);
    required_.assign(lookahead_ + 1, 1.0f);
    minQueue_.assign(lookahead_ + 1, 0);
    box_.assign(lookahead_, 1.0f);
    boxSum_ = lookahead_;
}

float Limiter::peakAround(int at) const {
    // The interpolation reaches from kHalfTaps - 1 frames before `at` to kHalfTaps after.
    auto frame = [&](int offset) {
        return &input_[std::size_t((at + offset + inputSize_) % inputSize_) * channels_];
    };
    float own = 0, around = 0;
    for (int c = 0; c < channels_; ++c)
        own = std::max(own, std::abs(frame(0)[c]));
    for (int j = 0; j < kTaps; ++j) {
        const float* f = frame(j - (kHalfTaps - 1));
        for (int c = 0; c < channels_; ++c)
            around = std::max(around, std::abs(f[c]));
    }
    // Quiet stretches cannot produce a point above the ceiling: skip the filter.
    if (around * interpBound_ <= ceiling_) return own;
    float peak = own;
    for (int c = 0; c < channels_; ++c)
        for (const auto& taps : phase_) {
            float v = 0;
            for (int j = 0; j < kTaps; ++j)
                v += taps[j] * frame(j - (kHalfTaps - 1))[c];
            peak = std::max(peak, std::abs(v));
        }
    return peak;
}

float Limiter::holdMinimum(float g) {
    // A queue of the frames whose gains may still become the window's minimum, their
    // gains rising from the front; counters only grow, and the rings hold more than a window.
    const auto cap = static_cast<long long>(required_.size());
    auto slot = [cap](long long s) { return static_cast<std::size_t>(s % cap); };
    required_[slot(serial_)] = g;
    while (minBack_ > minFront_ && required_[slot(minQueue_[slot(minBack_ - 1)])] >= g)
        --minBack_;
    minQueue_[slot(minBack_++)] = serial_;
    while (minQueue_[slot(minFront_)] <= serial_ - lookahead_)
        ++minFront_;
    ++serial_;
    return required_[slot(minQueue_[slot(minFront_)])];
}

void Limiter::process(float* samples, int frames) {
    for (int n = 0; n < frames; ++n) {
        float* io = samples + std::size_t(n) * channels_;
        std::copy(io, io + channels_, &input_[std::size_t(head_) * channels_]);

        // The frame whose interpolation has all its samples now.
        const int detected = (head_ - kHalfTaps + inputSize_) % inputSize_;
        const float peak = peakAround(detected);
        const float held = holdMinimum(peak > ceiling_ ? ceiling_ / peak : 1.0f);
        released_ = std::min(held, 1.0f - (1.0f - released_) * releaseCoef_);
        boxSum_ += released_ - box_[boxAt_];
        box_[boxAt_] = released_;
        boxAt_ = (boxAt_ + 1) % lookahead_;
        const float gain = std::min(1.0f, static_cast<float>(boxSum_ / lookahead_));

        // Out goes the frame at the start of the window: latency() frames old.
        const int out = (head_ - latency() + inputSize_) % inputSize_;
        const float* delayed = &input_[std::size_t(out) * channels_];
        for (int c = 0; c < channels_; ++c)
            io[c] = std::clamp(delayed[c] * gain, -ceiling_, ceiling_);
        lastGain_ = gain;
        head_ = (head_ + 1) % inputSize_;
    }
}

} // namespace engine::audio
