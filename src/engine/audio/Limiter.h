#pragma once
// A look-ahead peak limiter for the final mix, so that no pile of sounds can reach
// full scale or clip: every sample, and every point a listener's converter draws
// between two samples (estimated by 4x interpolation), stays at or below the
// ceiling. Below the ceiling it passes the mix through untouched apart from a
// delay of latency() frames. The gain falls ahead of a peak over the look-ahead
// (1.5 ms, too short to hear as a fade) and recovers over about 80 ms, so a single
// loud moment dips the mix briefly instead of flattening it.
//
// Plain arithmetic on one thread: the mixer's thread owns an instance.
#include <array>
#include <vector>

namespace engine::audio {

class Limiter {
public:
    /// The ceiling the output keeps, in dB of full scale: 1.5 dB below full scale,
    /// so that the mix measures at most -1 dBTP with room for the meter's own
    /// interpolation and for rounding to 16 bits.
    static constexpr float kCeilingDb = -1.5f;

    /// For interleaved frames of `channels` samples at `rate` frames a second.
    Limiter(int rate, int channels, float ceilingDb = kCeilingDb);

    /// Limits `frames` interleaved frames in place (full scale is ±1). The output is
    /// the input of latency() frames earlier; the first latency() frames are silence.
    void process(float* samples, int frames);
    /// How many frames the output lags behind the input.
    int latency() const { return lookahead_ - 1 + kHalfTaps; }
    /// The ceiling as a linear amplitude.
    float ceiling() const { return ceiling_; }
    /// The gain applied to the frame that came out last (1 when the limiter rests).
    float gain() const { return lastGain_; }

private:
    static constexpr int kPhases = 4;    // points per sample interval that the detector checks
    static constexpr int kHalfTaps = 16; // interpolation reaches this many samples to either side
    static constexpr int kTaps = 2 * kHalfTaps;

    /// The highest |value| around input frame `at` (a ring index of input_): the
    /// frame itself and the points between it and the next.
    float peakAround(int at) const;
    /// The smallest gain of the look-ahead window, after pushing `g` into it.
    float holdMinimum(float g);

    int channels_;
    int lookahead_; // frames
    float ceiling_;
    float releaseCoef_;
    float interpBound_; // the most an interpolated point can exceed its neighbours' peak
    std::array<std::array<float, kTaps>, kPhases - 1> phase_{};

    std::vector<float> input_; // ring of the last frames, for the detector and the delay
    int inputSize_;            // frames in the ring
    int head_ = 0;             // the ring slot the next frame goes to

    std::vector<float> required_;     // ring of the gains required over the look-ahead
    std::vector<long long> minQueue_; // frames (by serial) that may become the minimum
    long long minFront_ = 0, minBack_ = 0;
    long long serial_ = 0; // frames seen

    float released_ = 1;     // the held gain after the release
    std::vector<float> box_; // ring of released gains, averaged over the look-ahead
    double boxSum_;
    int boxAt_ = 0;
    float lastGain_ = 1;
};

} // namespace engine::audio
