// Measures a recording of the mix (raw 16-bit stereo at 44.1 kHz, as SDL's disk audio
// driver writes it): integrated loudness, momentary maximum, true peak and the samples
// at full scale, optionally of a part of it.
//   loudness FILE [FROM_SECONDS [TO_SECONDS]]
// prints one line: "integrated_lufs momentary_max_lufs true_peak_dbtp full_scale_samples seconds".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Loudness.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s FILE [FROM_SECONDS [TO_SECONDS]]\n", argv[0]);
        return 2;
    }
    const double from = argc > 2 ? std::atof(argv[2]) : 0.0;
    const double to = argc > 3 ? std::atof(argv[3]) : 1e9;
    loudness::Signal whole = loudness::readRaw16(argv[1], 2, 44100);
    if (whole.frames() == 0) {
        std::fprintf(stderr, "%s: no samples\n", argv[1]);
        return 1;
    }
    const loudness::Signal part = whole.slice(from, to);
    std::size_t full = 0;
    for (float v : part.samples)
        full += v >= 32767.0f / 32768.0f || v <= -1.0f;
    const loudness::Measures m = loudness::measure(part);
    std::printf("%.1f %.1f %.1f %zu %.2f\n", m.integrated, m.momentaryMax, m.truePeak, full, part.seconds());
    return 0;
}
