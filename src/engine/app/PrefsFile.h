#pragma once
// The preference store's files in its folder: `prefs.json`, the backup `prefs.json.bak`
// (the store before the last save that changed it), copies of damaged stores kept
// aside, and the temporary a save writes first. Prefs decides what to read and write;
// this is how, so that a crash, a full disk, a second copy of the program or an odd
// file leaves a store that reads as a whole.
//
// Rules:
// - The store and its backup are only ever replaced by a rename, never written in place.
// - Saves into one folder take turns under the folder's lock, which is waited for at
//   most kLockWait and not at all once the program was asked to quit (see FolderLock).
#include <chrono>
#include <string>

#include "engine/core/FileRead.h"

namespace engine::prefsfile {

/// How long a save waits for another program to let go of the folder's lock.
constexpr std::chrono::milliseconds kLockWait{2000};

/// The store's file or its backup, as the bounded reader reads it (only a regular
/// file within the store's size limit).
file::Read read(const std::string& path);

/// Moves the file aside as `<path>.corrupt-<time>`; the new name, or "" (errno set).
std::string keepAside(const std::string& path);
/// Writes `text` to a new file named as keepAside() names one; its name, or "".
std::string copyAside(const std::string& path, const std::string& text);

/// The folder of a store, opened for its flushes, and locked for one save when it can
/// be within kLockWait. Another program that holds the lock longer is taken as stuck
/// (a copy stopped in its save): the save goes ahead without it, and later saves of
/// this program try the lock once without waiting until they get it again.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }
    /// The folder's entries (a rename, a new link) on disk; false when they may not be.
    bool sync() const;

private:
    int fd_ = -1;
    bool held_ = false;
};

/// Makes `<path>.bak` a second name of the file at `path`, whose content is `text`
/// (or, where the file system has no such names, a copy of `text`), on disk before it
/// returns. False (errno set) when the backup may not be there; the old one then stays.
bool keepBackup(const std::string& path, const std::string& text, const FolderLock& folder);

/// Puts `text` in place of the file at `path`: written to a temporary, flushed, renamed
/// over it, the folder flushed. False with the store's old file left, `why` set.
bool replace(const std::string& path, const std::string& text, const FolderLock& folder, std::string& why);

} // namespace engine::prefsfile
