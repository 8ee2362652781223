#include "engine/app/Prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <future>
#include <vector>

#include "engine/app/Host.h"
#include "engine/app/PrefsFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine {
namespace {
using prefsformat::Values;

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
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

// Moves an unreadable store out of the way; "" when it could not be moved.
std::string keepAside(const std::string& path) {
    std::string target = asideName(path);
    if (std::rename(path.c_str(), target.c_str()) != 0) return "";
    return target;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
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

// Data on disk before the rename, the rename on disk before we report success.
bool writeDurably(int fd, const std::string& data) {
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

// The store's folder, locked for one save. Two copies of the toy on one folder (one
// started twice, or both told to quit at a logout) share the temporary's name: without
// turns, one would remove the other's half-written file and rename it into place. The
// lock goes with its holder, so a temporary found under it is a killed save's. Where
// the folder cannot be locked the save goes ahead as before, with a log line once.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        int rc = -1;
        if (fd_ >= 0)
            while ((rc = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
            }
        static bool told = false;
        if (rc != 0 && !told) {
            told = true;
            log::warning("preferences: cannot lock " + folder + ": " + std::strerror(errno) +
                         "; saving without it");
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// The rename on disk.
    void sync() const {
        if (fd_ >= 0) ::fsync(fd_);
    }

private:
    int fd_;
};

enum class Read { ok, absent, notRegular, unreadable };

// Only a regular file is read: a named pipe would block start-up for good, and a
// folder or device is no store either.
Read readStore(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Read::absent : Read::unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Read::notRegular;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return Read::unreadable;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return Read::ok;
}

void keepAsideAndLog(const std::string& path, const std::string& why) {
    std::string kept = keepAside(path);
    if (kept.empty())
        log::error("preferences: " + path + " is unreadable (" + why +
                   ") and could not be moved aside: " + std::strerror(errno) + "; starting empty");
    else
        log::error("preferences: " + path + " is unreadable (" + why + "); kept as " + kept +
                   "; starting empty");
}

// A copy of a partly damaged store, byte for byte, beside it.
std::string copyAside(const std::string& path, const std::string& text) {
    std::string target = asideName(path);
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "";
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(target.c_str());
        return "";
    }
    return target;
}

// Opens a fresh temporary file for a save. One left behind by an interrupted save
// is stale (saves take turns under the folder's lock) and is removed; one that
// cannot be removed, a folder with something in it, is routed around under a unique
// name.
int openTemporary(const std::string& path, std::string& tmp) {
    tmp = path + ".tmp";
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            ::rmdir(tmp.c_str());
        else
            ::unlink(tmp.c_str());
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    log::warning("preferences: a stale " + tmp + " cannot be removed; saving through another name");
    std::string unique = path + ".tmp-XXXXXX";
    fd = ::mkstemp(unique.data());
    if (fd < 0) return fd;
    ::fchmod(fd, 0644);
    tmp = unique;
    return fd;
}

// What reading a store file found; made on any thread, acted on (logged, kept aside) by open().
struct Reading {
    Read status = Read::absent;
    int error = 0; // errno, when unreadable
    std::string text;
    bool parsed = false;
    std::string why;
    Values values;
    std::vector<std::string> damage;
};

Reading readAndParse(const std::string& path) {
    Reading r;
    r.status = readStore(path, r.text);
    r.error = errno;
    if (r.status == Read::ok) r.parsed = prefsformat::read(r.text, r.values, r.damage, r.why);
    return r;
}

// A store read ahead of its open(), on a thread of its own.
struct Ahead {
    std::string path;
    std::future<Reading> reading;
};
Ahead& ahead() {
    static Ahead a;
    return a;
}

template <class T> T lookup(const Values& values, const std::string& key, const T& def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
} // namespace

Prefs& Prefs::get() {
    static Prefs p;
    return p;
}

void Prefs::readAhead(const std::string& folder) {
#ifndef ELEVATOR_NO_THREADS
    Ahead& a = ahead();
    if (a.reading.valid()) return;
    a.path = folder + "/prefs.json";
    a.reading = std::async(std::launch::async, readAndParse, a.path);
#else
    (void)folder;
#endif
}

void Prefs::open(const std::string& folder) {
    path_ = folder + "/prefs.json";
    values_.clear();
    Ahead& a = ahead();
    const bool readAlready = a.reading.valid() && a.path == path_;
    Reading r = readAlready ? a.reading.get() : readAndParse(path_);
    if (a.reading.valid()) a.reading.get(); // another folder's: dropped
    switch (r.status) {
    case Read::absent: return;
    case Read::notRegular: return keepAsideAndLog(path_, "not a regular file");
    case Read::unreadable:
        return keepAsideAndLog(path_, std::string("cannot be read: ") + std::strerror(r.error));
    case Read::ok: break;
    }
    if (!r.parsed) return keepAsideAndLog(path_, r.why);
    values_ = std::move(r.values);
    const std::vector<std::string>& damage = r.damage;
    const std::string& text = r.text;
    if (damage.empty()) return;

    // Every readable key is kept. The file as it was is copied aside once, and the
    // store is written back without the damage, so the next start reads it cleanly.
    constexpr std::size_t kNamed = 20; // a file full of damage must not flood the log
    for (std::size_t i = 0; i < damage.size() && i < kNamed; ++i)
        log::error("preferences: " + path_ + ": " + damage[i] + "; that key falls back to its default");
    const std::string kept = copyAside(path_, text);
    if (kept.empty()) {
        log::error("preferences: cannot keep a copy of " + path_ + ": " + std::strerror(errno) +
                   "; it stays in place until the next save");
        return;
    }
    log::error("preferences: " + path_ + " had " + std::to_string(damage.size()) +
               " unreadable entries; kept as " + kept + "; " + std::to_string(values_.size()) +
               " readable keys kept");
    save();
}

bool Prefs::readText(const std::string& text, std::vector<std::string>& damage, std::string& why) {
    return prefsformat::read(text, values_, damage, why);
}

std::string Prefs::text() const { return prefsformat::write(values_); }

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int Prefs::getInt(const std::string& key, int def) const { return lookup(values_, key, def); }
float Prefs::getFloat(const std::string& key, float def) const { return lookup(values_, key, def); }
std::string Prefs::getString(const std::string& key, const std::string& def) const {
    return lookup(values_, key, def);
}
void Prefs::setInt(const std::string& key, int v) { values_[key] = v; }
void Prefs::setFloat(const std::string& key, float v) { values_[key] = v; }
void Prefs::setString(const std::string& key, const std::string& v) { values_[key] = v; }
void Prefs::deleteKey(const std::string& key) { values_.erase(key); }
void Prefs::deleteAll() { values_.clear(); }

void Prefs::close() {
    values_.clear();
    path_.clear();
}

bool Prefs::save() {
    if (path_.empty()) {
        log::error("preferences: save before open; nothing written");
        return false;
    }
    const FolderLock lock(folderOf(path_));
    const std::string content = text();
    // A store the file already holds is not written again (two flushes to disk):
    // a quit or a launch that changed nothing stays quick.
    std::string onDisk;
    if (readStore(path_, onDisk) == Read::ok && onDisk == content) return true;
    std::string tmp;
    const int fd = openTemporary(path_, tmp);
    if (fd < 0 || !writeDurably(fd, content)) {
        log::error("preferences: cannot write " + tmp + ": " + std::strerror(errno) + "; " + path_ +
                   " left as it was");
        if (fd >= 0) ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        log::error("preferences: cannot replace " + path_ + ": " + std::strerror(errno) +
                   "; it is left as it was");
        ::unlink(tmp.c_str());
        return false;
    }
    lock.sync();
    host::persistUserData();
    return true;
}

} // namespace engine
