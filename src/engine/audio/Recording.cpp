#include "engine/audio/Recording.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace engine::audio::recording {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::uint32_t u32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint64_t u64(const unsigned char* p) { return u32(p) | std::uint64_t(u32(p + 4)) << 32; }

std::string num(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.0f", v);
    return s;
}

/// Reads exactly `n` bytes at `pos`; false at the end of the file or on an error.
bool readAt(std::FILE* f, long pos, void* into, std::size_t n) {
    return std::fseek(f, pos, SEEK_SET) == 0 && std::fread(into, 1, n, f) == n;
}

/// The bounds every format shares: the layout of the samples, then their length.
std::string layout(unsigned channels, std::uint32_t rate) {
    if (channels < 1 || channels > MAX_CHANNELS)
        return num(channels) + " channels (1 to " + num(MAX_CHANNELS) + " allowed)";
    if (rate < MIN_RATE || rate > MAX_RATE)
        return "a sample rate of " + num(rate) + " Hz (" + num(MIN_RATE) + " to " + num(MAX_RATE) +
               " allowed)";
    return "";
}

std::string length(double seconds) {
    if (seconds <= 0) return "no sound (0 s of samples)";
    if (seconds > MAX_SECONDS) return num(seconds) + " s long (" + num(MAX_SECONDS) + " s at most)";
    return "";
}

// RIFF chunks up to the samples: the fmt chunk gives the layout, the data chunk the length.
std::string wav(std::FILE* f, long size) {
    long pos = 12;
    bool haveFmt = false;
    unsigned char fmt[16] = {};
    for (;;) {
        unsigned char chunk[8];
        if (!readAt(f, pos, chunk, 8)) return "cut short before its samples";
        const std::uint32_t bytes = u32(chunk + 4);
        pos += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Decoders differ in which of two they read: a second one is refused.
            if (haveFmt) return "two format chunks";
            if (bytes < 16 || !readAt(f, pos, fmt, 16)) return "a damaged format chunk";
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt) return "no format chunk before its samples";
            if (bytes > std::uint32_t(size - pos))
                return "cut short (declares " + num(bytes) + " bytes of samples, holds " + num(size - pos) +
                       ")";
            const unsigned channels = u16(fmt + 2), bits = u16(fmt + 14);
            const std::uint32_t rate = u32(fmt + 4);
            if (std::string off = layout(channels, rate); !off.empty()) return off;
            if (bits == 0) return "no sample size";
            return length(double(bytes) * 8 / (double(bits) * channels) / rate);
        }
        pos += long(bytes) + long(bytes & 1);
        if (pos > size) return "cut short before its samples";
    }
}

// Ogg pages, header by header. Each stream's first page names its codec, channels and
// rate; its granule positions count its samples. A file may chain streams, and a
// granule that falls back starts a new run: every run counts, or the same short
// stream repeated a thousand times would pass as a short one. Granules are only
// claims, though: the packets bound what a decoder can make of the file at most.
std::string ogg(std::FILE* f, long size) {
    struct Stream {
        std::uint32_t rate = 0;
        std::uint64_t granule = 0;
        double packetSeconds = 0; // the most one packet decodes to
    };
    std::map<std::uint32_t, Stream> streams; // by serial
    double seconds = 0;                      // of the runs that ended
    double packetSeconds = 0;                // the most all packets decode to
    auto endRun = [&seconds](const Stream& s) {
        if (s.rate) seconds += double(s.granule) / s.rate;
    };
    for (long pos = 0; pos < size;) {
        unsigned char page[27], lacing[255];
        if (!readAt(f, pos, page, 27) || std::memcmp(page, "OggS", 4) != 0)
            return "a damaged Ogg page at byte " + num(double(pos));
        const unsigned segments = page[26];
        if (!readAt(f, pos + 27, lacing, segments)) return "cut short at byte " + num(double(pos));
        long body = 0;
        for (unsigned i = 0; i < segments; ++i)
            body += lacing[i];
        const std::uint32_t serial = u32(page + 14);
        if (page[5] & 0x02) { // the first page of a stream
            unsigned char head[29] = {};
            if (body < 19 || !readAt(f, pos + 27 + segments, head, std::min<long>(body, 29)))
                return "no codec header";
            unsigned channels = 0;
            std::uint32_t rate = 0, packetSamples = 0;
            if (std::memcmp(head, "\x01vorbis", 7) == 0) {
                channels = head[11];
                rate = u32(head + 12);
                const unsigned longBlock = head[28] >> 4; // log2 of the long block size
                if (body < 29 || longBlock < 6 || longBlock > 13) return "a damaged Vorbis header";
                packetSamples = (1u << longBlock) / 2;
            } else if (std::memcmp(head, "OpusHead", 8) == 0) {
                channels = head[9];
                rate = 48000;         // Opus always decodes at 48 kHz
                packetSamples = 5760; // 120 ms, its longest packet
            } else {
                return "neither Vorbis nor Opus inside the Ogg file";
            }
            if (std::string off = layout(channels, rate); !off.empty()) return off;
            Stream& s = streams[serial];
            endRun(s);
            s = {rate, 0, double(packetSamples) / rate};
        }
        auto it = streams.find(serial);
        if (it == streams.end()) return "an Ogg page of no stream at byte " + num(double(pos));
        const std::uint64_t granule = u64(page + 6);
        if (granule != ~std::uint64_t(0)) { // a page on which no packet ends has none
            if (granule < it->second.granule) endRun(it->second);
            it->second.granule = granule;
        }
        for (unsigned i = 0; i < segments; ++i)
            if (lacing[i] < 255) packetSeconds += it->second.packetSeconds; // a packet ends here
        pos += 27 + long(segments) + body;
    }
    if (streams.empty()) return "no codec header";
    for (const auto& [serial, s] : streams)
        endRun(s);
    if (packetSeconds > MAX_PACKET_SECONDS)
        return "packets for up to " + num(packetSeconds) + " s (" + num(MAX_PACKET_SECONDS) + " s at most)";
    return length(seconds);
}

} // namespace

std::string refusal(const std::string& path) {
    file::Opened opened = file::open(path, file::Kind::recording);
    errno = 0;
    File f(opened.toStdio(), std::fclose);
    if (!f) return opened.why();
    auto unreadable = [] { return std::string("unreadable (") + std::strerror(errno ? errno : EIO) + ")"; };
    long size = -1;
    if (std::fseek(f.get(), 0, SEEK_END) == 0) size = std::ftell(f.get());
    if (size < 0) return unreadable();
    unsigned char magic[12] = {};
    std::rewind(f.get());
    const std::size_t got = std::fread(magic, 1, sizeof magic, f.get());
    if (std::ferror(f.get())) return unreadable();
    if (std::uintmax_t(size) > MAX_FILE_BYTES)
        return num(double(size)) + " bytes (" + num(double(MAX_FILE_BYTES)) + " at most)";
    if (got == 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        return wav(f.get(), size);
    if (got >= 4 && std::memcmp(magic, "OggS", 4) == 0) return ogg(f.get(), size);
    return "neither a WAV nor an Ogg recording";
}

std::size_t maxDecodedBytes() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return 0;
    return std::size_t(MAX_SECONDS * rate) * std::size_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
}

} // namespace engine::audio::recording
