#pragma once
// Writes small zip archives for the bundle tests: entries in the order given,
// stored as they are or deflated as uncompressed deflate blocks (so PhysFS's
// inflater runs without a compressor here), each with its CRC-32. Also writes a
// small PNG and a short WAV into memory, the pictures and clips those bundles hold.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ziptest {

using Bytes = std::vector<std::uint8_t>;

struct Entry {
    std::string name;
    Bytes data;
    bool deflate = false;
};

inline Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline std::uint32_t crc32(const Bytes& data) {
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Deflate's stored blocks: a header byte, the length and its complement, the bytes.
inline Bytes storedDeflate(const Bytes& data) {
    Bytes out;
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(data.size() - at, 0xffff);
        const bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(std::uint8_t(n));
        out.push_back(std::uint8_t(n >> 8));
        out.push_back(std::uint8_t(~n));
        out.push_back(std::uint8_t(~n >> 8));
        out.insert(out.end(), data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < data.size());
    return out;
}

inline Bytes archive(const std::vector<Entry>& entries) {
    Bytes out, dir;
    auto u16 = [](Bytes& b, std::uint32_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&](Bytes& b, std::uint32_t v) {
        u16(b, v & 0xffff);
        u16(b, v >> 16);
    };
    for (const Entry& e : entries) {
        const Bytes body = e.deflate ? storedDeflate(e.data) : e.data;
        const std::uint32_t offset = std::uint32_t(out.size()), crc = crc32(e.data);
        const std::uint32_t method = e.deflate ? 8 : 0, date = 0x21; // 1980-01-01
        u32(out, 0x04034b50);
        for (std::uint32_t v : {20u, 0u, method, 0u, date})
            u16(out, v);
        for (std::uint32_t v : {crc, std::uint32_t(body.size()), std::uint32_t(e.data.size())})
            u32(out, v);
        u16(out, std::uint32_t(e.name.size()));
        u16(out, 0);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), body.begin(), body.end());

        u32(dir, 0x02014b50);
        for (std::uint32_t v : {20u, 20u, 0u, method, 0u, date})
            u16(dir, v);
        for (std::uint32_t v : {crc, std::uint32_t(body.size()), std::uint32_t(e.data.size())})
            u32(dir, v);
        for (std::uint32_t v : {std::uint32_t(e.name.size()), 0u, 0u, 0u, 0u})
            u16(dir, v);
        u32(dir, 0);
        u32(dir, offset);
        dir.insert(dir.end(), e.name.begin(), e.name.end());
    }
    const std::uint32_t dirAt = std::uint32_t(out.size());
    out.insert(out.end(), dir.begin(), dir.end());
    u32(out, 0x06054b50);
    for (std::uint32_t v : {0u, 0u, std::uint32_t(entries.size()), std::uint32_t(entries.size())})
        u16(out, v);
    u32(out, std::uint32_t(dir.size()));
    u32(out, dirAt);
    u16(out, 0);
    return out;
}

inline void write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// A w x h PNG of one opaque colour, as its file's bytes.
inline Bytes png(int w, int h, std::uint32_t rgba = 0xff3366ffu) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)));
    char tmpl[] = "/tmp/zipwriter-png-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    IMG_SavePNG(s, tmpl);
    SDL_FreeSurface(s);
    std::ifstream in(tmpl, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(tmpl);
    return bytes;
}

/// A mono 16-bit WAV of `frames` frames of silence at 22.05 kHz.
inline Bytes wav(std::uint32_t frames = 2205) {
    Bytes b;
    auto u16 = [&](std::uint32_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(t[i]));
    };
    tag("RIFF");
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    for (std::uint32_t v : {1u, 1u}) // PCM, mono
        u16(v);
    u32(22050);
    u32(44100);
    for (std::uint32_t v : {2u, 16u})
        u16(v);
    tag("data");
    u32(frames * 2);
    b.resize(b.size() + frames * 2, 0);
    return b;
}

} // namespace ziptest
