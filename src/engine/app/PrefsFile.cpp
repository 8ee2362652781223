#include "engine/app/PrefsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/app/QuitSignal.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"

namespace engine::prefsfile {
namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A name for a copy of an unreadable store that no earlier copy uses.
std::string asideName(const std::string& path) {
    std::string base = path + ".corrupt-" + utcStamp();
    std::string target = base;
    for (int n = 1; fileExists(target); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The data on disk before anything names the file; closes the descriptor. errno is
// the first failure's.
bool writeDurably(int fd, const std::string& data) {
    const bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok) errno = error;
    return ok && closed;
}

// A new file of that name, never through a link left there.
int createNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Opens a fresh temporary file for a save under the lock. One left behind by an
// interrupted save is stale (saves take turns) and goes; one that cannot go, a folder
// with something in it, is routed around under a unique name.
int openTemporary(const std::string& path, std::string& tmp) {
    tmp = path + ".tmp";
    const int fd = file::createFresh(tmp);
    if (fd >= 0 || errno != EEXIST) return fd;
    log::warning("preferences: a stale " + tmp + " cannot be removed; saving through another name");
    return -1;
}

// A temporary no other save uses: without the lock, prefs.json.tmp may be another
// program's save in progress.
int openUnique(const std::string& path, std::string& tmp) {
    tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd >= 0) ::fchmod(fd, 0644);
    return fd;
}

bool lockNow(int fd) {
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}

// Another program held the lock past kLockWait once: later saves do not wait for it.
bool lockStuck = false;

} // namespace

file::Read read(const std::string& path) { return file::read(path, file::Kind::prefs); }

std::string keepAside(const std::string& path) {
    std::string target = asideName(path);
    if (std::rename(path.c_str(), target.c_str()) != 0) return "";
    return target;
}

std::string copyAside(const std::string& path, const std::string& text) {
    std::string target = asideName(path);
    const int fd = createNew(target);
    if (fd < 0) return "";
    if (!writeDurably(fd, text)) {
        ::unlink(target.c_str());
        return "";
    }
    return target;
}

FolderLock::FolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    held_ = fd_ >= 0 && lockNow(fd_);
    if (held_) {
        if (lockStuck) log::info("preferences: the lock of " + folder + " is free again");
        lockStuck = false;
        return;
    }
    if (fd_ < 0 || errno != EWOULDBLOCK) {
        static bool told = false;
        if (!told)
            log::warning("preferences: cannot lock " + folder + ": " + std::strerror(errno) +
                         "; saving without it");
        told = true;
        return;
    }
    if (lockStuck || quitsignal::received()) return;
    log::info("preferences: another program holds the lock of " + folder + "; waiting for it at most " +
              std::to_string(kLockWait.count()) + " ms");
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    while (!held_ && !quitsignal::received() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        held_ = lockNow(fd_);
    }
    if (held_) return;
    if (quitsignal::received()) {
        log::info("preferences: asked to quit while waiting for the lock of " + folder +
                  "; saving without it");
        return;
    }
    lockStuck = true;
    log::warning("preferences: the lock of " + folder + " was not let go within " +
                 std::to_string(kLockWait.count()) +
                 " ms; saving without it, and not waiting for it again until it is free");
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::sync() const { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool keepBackup(const std::string& path, const std::string& text, const FolderLock& folder) {
    const std::string backup = path + ".bak";
    const std::string staged = backup + ".tmp";
    ::unlink(staged.c_str()); // a killed save's
    if (::link(path.c_str(), staged.c_str()) == 0) {
        // The store's own file, flushed by the save that wrote it; flushed again in
        // case another program wrote it without.
        const int fd = ::open(staged.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool flushed = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!flushed) return false;
    } else {
        const int fd = createNew(staged);
        if (fd < 0 || !writeDurably(fd, text)) {
            ::unlink(staged.c_str());
            return false;
        }
    }
    if (std::rename(staged.c_str(), backup.c_str()) != 0) {
        ::unlink(staged.c_str());
        return false;
    }
    return folder.sync();
}

bool replace(const std::string& path, const std::string& text, const FolderLock& folder, std::string& why) {
    std::string tmp;
    int fd = folder.held() ? openTemporary(path, tmp) : -1;
    if (fd < 0) fd = openUnique(path, tmp);
    if (fd < 0 || !writeDurably(fd, text)) {
        why = "cannot write " + tmp + ": " + std::strerror(errno);
        if (fd >= 0) ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (!folder.sync())
        log::warning("preferences: cannot flush the folder of " + path + ": " + std::strerror(errno) +
                     "; a power cut now may bring back the store before this save");
    return true;
}

} // namespace engine::prefsfile
