#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine::file {
namespace {

std::string bytesText(std::uint64_t n) { return std::to_string(n) + " bytes"; }

} // namespace

std::string describe(Status status, int error, std::uint64_t size, std::uint64_t limit) {
    switch (status) {
    case Status::ok: return "read";
    case Status::absent: return "no such file";
    case Status::notRegular: return "not a regular file";
    case Status::tooLarge: return "larger than " + bytesText(limit) + " (" + bytesText(size) + ")";
    case Status::unreadable: return std::string("unreadable (") + std::strerror(error) + ")";
    }
    return "";
}

Opened::Opened(Opened&& other) noexcept { *this = std::move(other); }

Opened& Opened::operator=(Opened&& other) noexcept {
    if (this == &other) return *this;
    if (fd >= 0) ::close(fd);
    status = other.status;
    error = other.error;
    size = other.size;
    limit = other.limit;
    fd = std::exchange(other.fd, -1);
    return *this;
}

Opened::~Opened() {
    if (fd >= 0) ::close(fd);
}

std::string Opened::why() const { return describe(status, error, size, limit); }

int Opened::release() { return std::exchange(fd, -1); }

std::FILE* Opened::toStdio() {
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        error = errno;
        status = Status::unreadable;
    }
    fd = -1;
    return f;
}

Opened open(const std::string& path, Kind kind, Links links) {
    Opened o;
    o.limit = limitOf(kind);
    // A device is not even opened (an open alone may act on some); the descriptor's
    // own check below settles what the path named by the time it was opened.
    struct stat before {};
    const int found = links == Links::refuse ? ::lstat(path.c_str(), &before) : ::stat(path.c_str(), &before);
    if (found == 0 && !S_ISREG(before.st_mode) && !S_ISLNK(before.st_mode)) {
        o.status = Status::notRegular;
        return o;
    }
    // Without blocking: a named pipe would otherwise hold the open until a writer came.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        o.error = errno;
        // A dangling link is there, only broken: a parent who made it wants to hear of it.
        struct stat link {};
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        o.status = missing && ::lstat(path.c_str(), &link) != 0 ? Status::absent : Status::unreadable;
        return o;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        o.error = errno;
        o.status = Status::unreadable;
        ::close(fd);
        return o;
    }
    o.size = std::uint64_t(st.st_size);
    if (!S_ISREG(st.st_mode)) {
        o.status = Status::notRegular;
    } else if (o.size > o.limit) {
        o.status = Status::tooLarge;
    } else {
        // Reads of a regular file never block anyway; the readers' own code (stdio,
        // libraries) then sees an ordinary descriptor.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        o.fd = fd;
        o.status = Status::ok;
        return o;
    }
    ::close(fd);
    return o;
}

Read read(const std::string& path, Kind kind, Links links) {
    Opened o = open(path, kind, links);
    Read r;
    r.status = o.status;
    r.error = o.error;
    r.size = o.size;
    r.limit = o.limit;
    if (!o.ok()) return r;
    r.bytes.reserve(std::size_t(o.size));
    // Up to one byte past the limit, whatever the size said: the file may grow meanwhile.
    char chunk[1 << 16];
    while (r.bytes.size() <= r.limit) {
        const std::uint64_t room = r.limit + 1 - r.bytes.size();
        const ssize_t n = ::read(o.fd, chunk, std::size_t(room < sizeof chunk ? room : sizeof chunk));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = errno;
            r.status = Status::unreadable;
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        r.bytes.append(chunk, std::size_t(n));
    }
    if (r.bytes.size() > r.limit) {
        r.size = r.bytes.size();
        r.status = Status::tooLarge;
        r.bytes.clear();
    }
    return r;
}

std::string Read::why() const { return describe(status, error, size, limit); }

} // namespace engine::file
