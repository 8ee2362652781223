#pragma once
// Small clips written by the tests themselves, and a reader for what SDL's disk
// audio driver wrote (raw signed 16-bit stereo at the device rate).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

/// Writes a mono 16-bit WAV of a sine tone.
inline void writeTone(const std::string& path, float seconds, float hz = 440, float amplitude = 0.5f,
                      int rate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(amplitude * 32767 *
                                               std::sin(2 * M_PI * hz * i / static_cast<double>(rate)));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = frames * 2;
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

/// What the disk driver wrote.
struct DiskOutput {
    std::vector<std::int16_t> samples;

    static DiskOutput read(const std::string& path) {
        DiskOutput d;
        std::ifstream in(path, std::ios::binary);
        std::int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), 2))
            d.samples.push_back(s);
        return d;
    }
    int peak() const {
        int p = 0;
        for (auto s : samples)
            p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
    /// Seconds of stereo frames louder than `threshold`.
    double loudSeconds(int threshold = 1000) const {
        std::size_t n = 0;
        for (auto s : samples)
            n += std::abs(static_cast<int>(s)) > threshold;
        return static_cast<double>(n) / 2 / 44100;
    }
};

/// Sends the mixer's output to `file` for the next device opened.
inline void useDiskDriver(const std::string& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

} // namespace audiotest
