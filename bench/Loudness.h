#pragma once
// Loudness as broadcasters measure it (ITU-R BS.1770-4, EBU R 128): K-weighted power
// over 400 ms blocks, integrated with the absolute (-70 LUFS) and relative (-10 LU)
// gates, the momentary maximum over every 400 ms window (10 ms apart), and the true
// peak from 4x oversampling. Used by bench/loudness and by the limiter's tests, which
// must not measure the limiter with its own detector.
#include <cstddef>
#include <string>
#include <vector>

namespace loudness {

/// Interleaved samples, full scale ±1.
struct Signal {
    std::vector<float> samples;
    int channels = 2;
    int rate = 44100;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return double(frames()) / rate; }
    /// The frames from `from` to `to` seconds (clamped to the signal).
    Signal slice(double from, double to) const;
};

/// Raw signed 16-bit little-endian samples (what SDL's disk audio driver writes).
/// `fullScale` counts the samples at either end of the 16-bit range.
Signal readRaw16(const std::string& path, int channels, int rate, std::size_t* fullScale = nullptr);

struct Measures {
    double integrated;   ///< LUFS; -inf when every block is below the absolute gate
    double momentaryMax; ///< LUFS
    double truePeak;     ///< dBTP
    double samplePeak;   ///< dBFS
};

Measures measure(const Signal& s);
/// The true peak alone (dBTP): the highest |value| of the 4x oversampled signal.
double truePeakDb(const Signal& s);

} // namespace loudness
