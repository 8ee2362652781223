/*
 * Writes files by swapping in a complete replacement. Both replace overloads run the same
 * sequence: createFresh opens the temporary file, a stream over it takes the bytes, closing
 * flushes them, and a rename installs the result. A failed step leaves the target untouched and
 * fills why.
 */
#include "engine/core/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::file {
namespace {

std::string failed(const std::string& what, const std::string& path) {
    return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

} // namespace

int createFresh(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            ::rmdir(path.c_str());
        else
            ::unlink(path.c_str());
    }
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool replace(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string& why) {
    const std::string tmp = path + ".tmp";
    const int fd = createFresh(tmp);
    if (fd < 0) {
        why = failed("create", tmp);
        return false;
    }
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        // The reason is built before the cleanup calls, which may overwrite errno.
        why = failed("write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Cleared so that a writer returning false without setting errno doesn't report a stale
    // reason.
    errno = 0;
    bool ok = write(out);
    if (!ok) why = errno ? failed("write", tmp) : "cannot write " + tmp;
    // Closing flushes buffered bytes, so a full disk may show only here. An earlier failure keeps
    // its own message.
    if (std::fclose(out) != 0 && ok) {
        why = failed("write", tmp);
        ok = false;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = failed("replace", path);
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool replace(const std::string& path, const std::string& bytes, std::string& why) {
    return replace(
        path,
        [&bytes](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); },
        why);
}

} // namespace engine::file
