/*
 * Converts between byte strings and mono float samples. parseWav walks the chunks of a WAV image
 * and averages its channels, encodeWav builds a header and appends the samples, and parseRawMono16
 * reads samples with no header at all. Reading and writing both scale by 32768, so a mono 16-bit
 * value survives the round trip unchanged.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace audiogen {

namespace {

std::uint32_t read32(const std::string& b, std::size_t at) {
    // Each byte passes through uint8_t because a plain char may be signed: 0xff would widen to all
    // ones and swamp the higher bytes.
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t read16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

float sample16(const std::string& b, std::size_t at) { return float(std::int16_t(read16(b, at))) / 32768.0f; }

void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(char((v >> (8 * i)) & 0xff));
}

void put16(std::string& b, std::uint16_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}

} // namespace

Pcm parseWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error("not a WAV image");
    }
    Pcm pcm;
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        // The loop condition leaves at least 8 bytes here, so the subtraction cannot wrap; the
        // smaller size keeps every later read inside the buffer.
        const std::size_t size = std::min<std::size_t>(read32(bytes, at + 4), bytes.size() - at - 8);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            if (read16(bytes, body) != 1 || read16(bytes, body + 14) != 16)
                throw std::runtime_error("WAV is not 16-bit PCM");
            channels = read16(bytes, body + 2);
            pcm.rate = int(read32(bytes, body + 4));
        } else if (id == "data") {
            if (channels <= 0) throw std::runtime_error("WAV data before its format");
            const std::size_t frame = 2 * std::size_t(channels);
            for (std::size_t f = body; f + frame <= body + size; f += frame) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c)
                    sum += sample16(bytes, f + 2 * std::size_t(c));
                pcm.samples.push_back(sum / float(channels));
            }
            return pcm;
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 advances 6
        // bytes.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("WAV without data");
}

std::string encodeWav(const Samples& samples) {
    const auto dataSize = std::uint32_t(samples.size() * 2);
    std::string b = "RIFF";
    // What follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header, then the
    // samples.
    put32(b, 36 + dataSize);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataSize);
    for (float x : samples) {
        // The upper bound is one step below 1.0, since 1.0 would become 32768 and not fit in an
        // int16_t.
        put16(b,
              std::uint16_t(std::int16_t(std::lround(std::clamp(x, -1.0f, 32767.0f / 32768.0f) * 32768.0f))));
    }
    return b;
}

Samples parseRawMono16(const std::string& bytes) {
    Samples s;
    s.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at + 2 <= bytes.size(); at += 2)
        s.push_back(sample16(bytes, at));
    return s;
}

} // namespace audiogen
