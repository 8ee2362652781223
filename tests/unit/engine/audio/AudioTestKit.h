#pragma once
// Small clips written by the tests themselves, and a reader for what SDL's disk
// audio driver wrote (raw signed 16-bit stereo at the device rate).
#include <algorithm>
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

/// A WAV of any header, true or not, for the recordings that must be refused: the
/// fields as declared, `declaredBytes` in the data chunk (the bytes written when
/// negative), then `writtenBytes` of silence.
struct WavShape {
    std::uint16_t format = 1; // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t writtenBytes = 4410;
    std::int64_t declaredBytes = -1;
};

inline void writeWav(const std::string& path, const WavShape& s) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto data = static_cast<std::uint32_t>(s.declaredBytes < 0 ? s.writtenBytes : s.declaredBytes);
    const std::uint16_t frame = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(s.format);
    u16(s.channels);
    u32(s.rate);
    u32(s.rate * frame);
    u16(frame);
    u16(s.bits);
    out.write("data", 4);
    u32(data);
    const std::vector<char> silence(s.writtenBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

/// The headers of an Ogg Vorbis file and no sound: a first page with the codec's
/// identification (`channels`, `rate`, long blocks of 2048 samples), then `packets`
/// one-byte packets on pages of no granule, and a last page claiming `lastGranule` samples.
inline void writeOggHeaders(const std::string& path, std::uint8_t channels, std::uint32_t rate,
                            std::uint64_t lastGranule, unsigned packets = 0) {
    std::ofstream out(path, std::ios::binary);
    auto page = [&](std::uint8_t type, std::uint64_t granule, std::uint32_t seq, const std::string& body) {
        out.write("OggS", 4);
        out.put(0);
        out.put(static_cast<char>(type));
        out.write(reinterpret_cast<const char*>(&granule), 8);
        const std::uint32_t serial = 7, crc = 0;
        out.write(reinterpret_cast<const char*>(&serial), 4);
        out.write(reinterpret_cast<const char*>(&seq), 4);
        out.write(reinterpret_cast<const char*>(&crc), 4);
        out.put(1);
        out.put(static_cast<char>(body.size()));
        out << body;
    };
    auto packetPage = [&](std::uint32_t seq, unsigned n) {
        out.write("OggS", 4);
        out.put(0);
        out.put(0);
        const std::uint64_t none = ~std::uint64_t(0);
        out.write(reinterpret_cast<const char*>(&none), 8);
        const std::uint32_t serial = 7, crc = 0;
        out.write(reinterpret_cast<const char*>(&serial), 4);
        out.write(reinterpret_cast<const char*>(&seq), 4);
        out.write(reinterpret_cast<const char*>(&crc), 4);
        out.put(static_cast<char>(n));
        out << std::string(n, '\x01') << std::string(n, '\0');
    };
    std::string ident("\x01vorbis", 7);
    ident.append(4, '\0'); // version
    ident.push_back(static_cast<char>(channels));
    ident.append(reinterpret_cast<const char*>(&rate), 4);
    ident.append(12, '\0'); // bitrates
    ident.push_back(static_cast<char>(0xb8));
    ident.push_back(1);
    page(2, 0, 0, ident);
    std::uint32_t seq = 1;
    for (unsigned left = packets; left > 0; left -= std::min(left, 255u))
        packetPage(seq++, std::min(left, 255u));
    page(4, lastGranule, seq, std::string(20, '\0'));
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
