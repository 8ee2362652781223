#pragma once
// Reading a file the program did not write itself: a parent's config, settings,
// caches, recordings, atlas pages and indexes, fonts, scripts. Such a path may name
// anything: a named pipe (a plain read blocks for good), a device (/dev/zero never
// ends, /dev/urandom never repeats), a folder, a sparse file of gigabytes. So:
//  - only a regular file is read, checked on the open descriptor (fstat), which is
//    opened without blocking, so a pipe with no writer cannot hold the open;
//  - each kind of file has a size limit (limitOf, below); a larger file is
//    refused before a byte of it is read, and the reading stops at the limit should
//    the file grow meanwhile;
//  - a link is followed unless the caller says otherwise; a loop or a dangling link
//    is unreadable (not absent: someone made it).
// Nothing here logs: the caller knows what falls back, and writes the one line,
// with why() for the reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine::file {

/// What is read; each kind has its own size limit.
enum class Kind { config, prefs, fontsCache, font, atlasIndex, atlasPage, script, recording, bundle, image };

namespace detail {
constexpr std::uint64_t KiB = 1024, MiB = 1024 * KiB;
// By Kind, in its order: each a generous multiple of the largest such file met in use,
// and small enough that reading one whole at start-up costs no more than a moment and
// a little memory.
constexpr std::uint64_t kLimits[] = {
    64 * KiB,  // config: a few lines
    4 * MiB,   // prefs: some 50 KB of keys
    64 * KiB,  // fontsCache: a line per family
    128 * MiB, // font: the largest CJK collections are some 30 MB
    16 * MiB,  // atlasIndex: 28 KB shipped
    64 * MiB,  // atlasPage: 1.6 MB shipped
    16 * MiB,  // script: the harness's longest, generated, are a few MB
    16 * MiB,  // recording: a minute of sound, uncompressed
    512 * MiB, // bundle: an archive of assets, read whole into memory
    64 * MiB,  // image: a picture to share
};
static_assert(sizeof kLimits / sizeof kLimits[0] == std::size_t(Kind::image) + 1, "a limit for every Kind");
} // namespace detail

/// The largest file of the kind that is read, in bytes.
constexpr std::uint64_t limitOf(Kind kind) { return detail::kLimits[std::size_t(kind)]; }

enum class Status {
    ok,
    absent,     // no such file
    notRegular, // a pipe, device, socket or folder
    tooLarge,   // over the kind's limit
    unreadable, // the open or a read failed (error says why: ELOOP for a link loop,
                // ENOENT for a dangling link)
};

enum class Links { follow, refuse };

/// An open descriptor of a regular file within its kind's limit, or why not. Closes
/// the descriptor when it goes, unless it was handed over (release, toStdio).
class Opened {
public:
    Opened() = default;
    Opened(Opened&& other) noexcept;
    Opened& operator=(Opened&& other) noexcept;
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ~Opened();

    bool ok() const { return status == Status::ok; }
    /// One phrase for a log line: "not a regular file", "larger than 65536 bytes (3000000000 bytes)",
    /// "unreadable (Permission denied)"
    std::string why() const;
    /// The descriptor, now the caller's to close; -1 when not ok.
    int release();
    /// The descriptor as a stdio stream (opened "rb"), the caller's to fclose; null when
    /// not ok (or fdopen failed, the descriptor then closed).
    std::FILE* toStdio();

    Status status = Status::absent;
    int error = 0;           // errno, when unreadable
    std::uint64_t size = 0;  // the file's size at the open
    std::uint64_t limit = 0; // the kind's
    int fd = -1;
};

/// Opens `path` for reading if it is a regular file within the kind's limit.
Opened open(const std::string& path, Kind kind, Links links = Links::follow);

/// A whole file's bytes, or why not.
struct Read {
    Status status = Status::absent;
    int error = 0;
    std::uint64_t size = 0;
    std::uint64_t limit = 0;
    std::string bytes;

    bool ok() const { return status == Status::ok; }
    /// One phrase for a log line, as Opened::why.
    std::string why() const;
};

/// Reads `path` whole, if it is a regular file within the kind's limit.
Read read(const std::string& path, Kind kind, Links links = Links::follow);

/// The phrase for a status (as why() gives it).
std::string describe(Status status, int error, std::uint64_t size, std::uint64_t limit);

} // namespace engine::file
