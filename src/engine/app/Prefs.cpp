#include "engine/app/Prefs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <future>
#include <vector>

#include "engine/app/Host.h"
#include "engine/app/PrefsFile.h"
#include "engine/app/PrefsFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine {
namespace {
using file::Status;
using prefsformat::Values;

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Whether a store's text reads whole, every entry as its type: the only kind kept as
// the backup.
bool readsWhole(const std::string& text) {
    Values values;
    std::vector<std::string> damage;
    std::string why;
    return prefsformat::read(text, values, damage, why) && damage.empty();
}

// Names for a log line, the first few of them.
std::string someOf(const std::vector<std::string>& names) {
    constexpr std::size_t kNamed = 8;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i)
        list += (i ? ", " : "") + names[i];
    if (names.size() > kNamed) list += " and " + std::to_string(names.size() - kNamed) + " more";
    return list;
}

// Adds the backup's keys that `values` lacks, for a store that did not read whole;
// says what it did, for the log line of the damage.
std::string takeFromBackup(const std::string& path, Values& values) {
    const std::string backup = path + ".bak";
    const file::Read read = prefsfile::read(backup);
    if (read.status == Status::absent) return "no backup to take the others from";
    Values kept;
    std::vector<std::string> damage;
    std::string why;
    if (!read.ok()) why = read.why();
    if (read.ok() && !prefsformat::read(read.bytes, kept, damage, why)) why = "unreadable: " + why;
    if (!why.empty()) return "the backup " + backup + " is " + why + "; the others start from their defaults";
    std::vector<std::string> taken;
    for (auto& [key, value] : kept)
        if (values.emplace(key, value).second) taken.push_back(key);
    if (taken.empty()) return "the backup " + backup + " holds no other key";
    return std::to_string(taken.size()) + " taken from the backup " + backup + " (" + someOf(taken) + ")";
}

// Whether the file at `path` holds `content` already.
bool holds(const std::string& path, const std::string& content) {
    const file::Read onDisk = prefsfile::read(path);
    return onDisk.ok() && onDisk.bytes == content;
}

// Puts `content` on disk as the store at `path`, the file it replaces kept as the
// backup when it reads whole; false, with a log line, when it could not.
bool writeStore(const std::string& path, const std::string& content) {
    // A store the file already holds is not written again (two flushes to disk): a quit
    // or a launch that changed nothing stays quick, and needs no lock.
    if (holds(path, content)) return true;
    const prefsfile::FolderLock lock(folderOf(path));
    if (lock.held()) {
        const file::Read onDisk = prefsfile::read(path); // another program may have saved meanwhile
        if (onDisk.ok() && onDisk.bytes == content) return true;
        static bool told = false;
        if (onDisk.ok() && readsWhole(onDisk.bytes) && !prefsfile::keepBackup(path, onDisk.bytes, lock) &&
            !told) {
            told = true;
            log::warning("preferences: cannot keep the backup " + path + ".bak: " + std::strerror(errno) +
                         "; the one there stays");
        }
    }
    std::string why;
    if (!prefsfile::replace(path, content, lock, why)) {
        log::error("preferences: " + why + "; " + path +
                   " left as it was; the change is kept and the next save tries again");
        return false;
    }
    host::persistUserData();
    return true;
}

// What reading a store file found; made on any thread, acted on (logged, kept aside) by open().
struct Reading {
    file::Read file; // the bytes and, when they could not be read, why
    bool parsed = false;
    std::string why;
    Values values;
    std::vector<std::string> damage;
};

Reading readAndParse(const std::string& path) {
    Reading r;
    r.file = prefsfile::read(path);
    if (r.file.ok()) r.parsed = prefsformat::read(r.file.bytes, r.values, r.damage, r.why);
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
    saveFailed_ = false;
    Ahead& a = ahead();
    const bool readAlready = a.reading.valid() && a.path == path_;
    Reading r = readAlready ? a.reading.get() : readAndParse(path_);
    if (a.reading.valid()) a.reading.get(); // another folder's: dropped
    if (r.file.status == Status::absent) return;
    if (!r.file.ok() || !r.parsed) {
        // Set aside before reading on, so that no later start trips over it again.
        const std::string why = r.file.ok() ? r.why : r.file.why();
        const std::string kept = prefsfile::keepAside(path_);
        const std::string where = kept.empty()
                                      ? std::string("could not be moved aside: ") + std::strerror(errno)
                                      : "kept as " + kept;
        const std::string backup = takeFromBackup(path_, values_);
        log::error("preferences: " + path_ + " is unreadable (" + why + ") and " + where +
                   "; its keys: " + backup);
        if (!values_.empty()) save();
        return;
    }
    values_ = std::move(r.values);
    if (r.damage.empty()) return;

    // Every readable key is kept, the others come from the backup. The file as it was
    // is copied aside once, and the store is written back without the damage, so the
    // next start reads it cleanly.
    constexpr std::size_t kNamed = 20; // a file full of damage must not flood the log
    for (std::size_t i = 0; i < r.damage.size() && i < kNamed; ++i)
        log::error("preferences: " + path_ + ": " + r.damage[i] + "; that key is not read from it");
    const std::size_t readable = values_.size();
    const std::string backup = takeFromBackup(path_, values_);
    const std::string kept = prefsfile::copyAside(path_, r.file.bytes);
    const std::string summary = "preferences: " + path_ + " had " + std::to_string(r.damage.size()) +
                                " unreadable entries; " + std::to_string(readable) + " readable keys kept, " +
                                backup;
    if (kept.empty()) {
        log::error(summary + "; cannot keep a copy of it: " + std::strerror(errno) +
                   ", so it stays in place until the next save");
        return;
    }
    log::error(summary + "; the file kept as " + kept);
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
    saveFailed_ = false;
}

bool Prefs::save() {
    if (path_.empty()) {
        log::error("preferences: save before open; nothing written");
        return false;
    }
    saveFailed_ = !writeStore(path_, text());
    return !saveFailed_;
}

} // namespace engine
