// The output limiter on synthetic buffers, measured by the broadcast meter of the
// benchmarks (its own 48-tap true-peak interpolation, not the limiter's detector):
// loud piles come out at most -1 dBTP, quiet sound passes untouched, and the level
// comes back soon after a loud moment.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/Loudness.h"
#include "engine/audio/Limiter.h"

using engine::audio::Limiter;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Stereo frames of `seconds`, each channel the value of `f` at its time.
loudness::Signal stereo(double seconds, const std::function<double(double t, int channel)>& f) {
    loudness::Signal s{{}, 2, kRate};
    for (int i = 0; i < int(seconds * kRate); ++i)
        for (int c = 0; c < 2; ++c)
            s.samples.push_back(float(f(double(i) / kRate, c)));
    return s;
}

// The same between 0.1 s of silence on either side: a meter takes what lies beyond a
// buffer's ends for silence, which the limiter cannot know in advance.
loudness::Signal padded(double seconds, const std::function<double(double t, int channel)>& f) {
    return stereo(seconds + 0.2,
                  [&](double t, int c) { return t < 0.1 || t >= seconds + 0.1 ? 0.0 : f(t, c); });
}

loudness::Signal limited(loudness::Signal s) {
    Limiter limiter(s.rate, s.channels);
    // In pieces of a mixer callback, as the device hands them over.
    for (std::size_t at = 0; at < s.frames(); at += 512)
        limiter.process(s.samples.data() + at * 2, int(std::min<std::size_t>(512, s.frames() - at)));
    return s;
}

TEST(LoudnessMeter, MeasuresTheBroadcastReferenceTones) {
    // EBU Tech 3341 case 1: a 1 kHz sine at -23 dBFS in both channels is -23 LUFS.
    const double a = std::pow(10.0, -23.0 / 20.0);
    const auto m =
        loudness::measure(stereo(20, [&](double t, int) { return a * std::sin(2 * kPi * 1000 * t); }));
    EXPECT_NEAR(m.integrated, -23.0, 0.1);
    EXPECT_NEAR(m.momentaryMax, -23.0, 0.1);
    // A quarter of the rate at 45 degrees: every sample at 0.7071 of the peak between them.
    const auto quarter =
        stereo(0.5, [](double t, int) { return 0.5 * std::sin(2 * kPi * kRate / 4 * t + kPi / 4); });
    EXPECT_NEAR(loudness::truePeakDb(quarter), 20 * std::log10(0.5), 0.1);
    EXPECT_NEAR(loudness::measure(quarter).samplePeak, 20 * std::log10(0.5 * std::sqrt(0.5)), 0.01);
}

struct Loud {
    const char* what;
    std::function<double(double t, int channel)> wave;
};

TEST(Limiter, LoudPilesComeOutAtMostMinusOneDecibelTruePeak) {
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 1.5);
    const Loud cases[] = {
        // Ten touch sounds started together: the same tone ten times over.
        {"ten stacked tones", [](double t, int) { return 10 * 0.22 * std::sin(2 * kPi * 880 * t); }},
        // Peaks that lie between the samples, 3 dB above them.
        {"a quarter of the rate at 45 degrees",
         [](double t, int) { return 1.0 * std::sin(2 * kPi * kRate / 4 * t + kPi / 4); }},
        {"loud noise, dense to the top of the band", [&](double, int) { return noise(random); }},
        {"slaps: bursts of 30 ms four times a second",
         [](double t, int c) {
             return std::fmod(t, 0.25) < 0.03 ? 6 * std::sin(2 * kPi * (c ? 1500 : 900) * t) : 0.0;
         }},
    };
    for (const Loud& c : cases) {
        SCOPED_TRACE(c.what);
        const loudness::Signal out = limited(padded(1.0, c.wave));
        EXPECT_LE(loudness::truePeakDb(out), -1.0);
        float peak = 0;
        for (float v : out.samples)
            peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, Limiter(kRate, 2).ceiling());
    }
}

TEST(Limiter, SoundBelowTheCeilingPassesUntouchedOnlyLater) {
    const loudness::Signal in = stereo(0.5, [](double t, int c) {
        return 0.6 * std::sin(2 * kPi * (c ? 440 : 660) * t) + 0.15 * std::sin(2 * kPi * 3100 * t);
    });
    Limiter limiter(kRate, 2);
    loudness::Signal out = in;
    limiter.process(out.samples.data(), int(out.frames()));
    const std::size_t lag = std::size_t(limiter.latency()) * 2;
    for (std::size_t i = 0; i < lag; ++i)
        ASSERT_EQ(out.samples[i], 0.0f) << i;
    for (std::size_t i = lag; i < out.samples.size(); ++i)
        ASSERT_EQ(out.samples[i], in.samples[i - lag]) << i;
}

TEST(Limiter, TheLevelComesBackSoonAfterALoudMoment) {
    // 0.2 s eight times too loud, then a quiet tone that must be heard again at its level.
    loudness::Signal s =
        stereo(0.8, [](double t, int) { return (t < 0.2 ? 8.0 : 0.3) * std::sin(2 * kPi * 500 * t); });
    Limiter limiter(kRate, 2);
    const auto at = [&](double t) { return std::size_t(t * kRate); };
    limiter.process(s.samples.data(), int(at(0.2)));
    EXPECT_LT(limiter.gain(), 0.2f);
    limiter.process(s.samples.data() + at(0.2) * 2, int(at(0.5) - at(0.2)));
    EXPECT_GT(limiter.gain(), 0.95f) << "0.3 s after the loud moment";
}

} // namespace
