#pragma once
// Mono sample buffers at the output rate, and the measurements and corrections
// that every clip goes through before it is encoded.
#include <cstddef>
#include <vector>

namespace audiogen {

inline constexpr int kRate = 44100;

/// Mono samples at kRate, full scale ±1.
using Samples = std::vector<float>;

/// Seconds → whole samples (truncated).
std::size_t toSamples(double seconds);

/// Largest |sample|; 0 for an empty buffer.
float peak(const Samples& s);

/// Gated RMS level in dBFS: the mean power of the 20 ms blocks that are no more
/// than 20 dB below the loudest block, so pauses and ring-out tails do not make a
/// clip look quieter than it sounds. -200 for silence.
double gatedLoudnessDb(const Samples& s);

/// Size of the jump from the last sample back to the first, divided by the mean
/// |step| between neighbouring samples. A loop without a click stays near 1.
double loopSeamRatio(const Samples& s);

void applyGain(Samples& s, double gain);

/// Scales the clip to the given gated loudness, then bends the rare peaks above
/// a soft knee smoothly towards ceilingDb so no sample clips.
void master(Samples& s, double loudnessDb, double ceilingDb);

/// Drops what lies before the first and after the last sample louder than
/// thresholdDb below the peak, keeping a few milliseconds of lead-in and tail.
void trimSilence(Samples& s, double thresholdDb);

/// Short linear ramps at both ends, so a cut never clicks.
void fadeEdges(Samples& s, double inSeconds, double outSeconds);

/// Removes a constant offset and the rumble below about 35 Hz.
void removeDc(Samples& s);

/// Adds `src` × gain into `dst` from sample `at` on, growing `dst` as needed.
void mixInto(Samples& dst, const Samples& src, std::size_t at, double gain = 1.0);

} // namespace audiogen
