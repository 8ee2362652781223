#include "OggWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "Process.h"
#include "Wav.h"

namespace audiogen {

namespace {

constexpr int kAttempts = 4;

} // namespace

Samples OggWriter::write(const std::filesystem::path& path, Samples samples, double ceilingDb) const {
    std::filesystem::create_directories(path.parent_path());
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Samples decoded = encodeAndDecode(path, samples);
        const double peakDb = 20.0 * std::log10(std::max(peak(decoded), 1e-9f));
        if (peakDb <= ceilingDb) return decoded;
        // Aim a little under the ceiling so the next attempt lands below it.
        applyGain(samples, std::pow(10.0, (ceilingDb - peakDb - 0.1) / 20.0));
    }
    throw std::runtime_error(path.string() + ": peak stays above the ceiling");
}

Samples OggWriter::encodeAndDecode(const std::filesystem::path& path, const Samples& samples) const {
    const std::filesystem::path wav = scratch_ / "clip.wav";
    {
        std::ofstream out(wav, std::ios::binary | std::ios::trunc);
        out << encodeWav(samples);
        if (!out) throw std::runtime_error("cannot write " + wav.string());
    }
    // A fixed stream serial keeps a regenerated file byte for byte the same.
    runProgram({"oggenc", "-Q", "-q", "4", "-s", "1", "-o", path.string(), wav.string()});
    return parseRawMono16(runProgram({"oggdec", "-Q", "-R", "-o", "-", path.string()}));
}

} // namespace audiogen
