#pragma once
// Writing a file the program keeps for itself (a cache, a picture asked for), so that
// nothing it writes goes through a link: whatever sits at the path, or at the path's
// temporary name, may have been put there by someone else. The bytes go to a fresh
// temporary file beside the target (created exclusively, never through a link; a
// stale one is removed, a link itself and not what it points to), which is then
// renamed over the target: the rename replaces a link at the target, it never writes
// into the link's target, and a reader sees the old file or the new one, whole.
// Nothing here logs; `why` says what failed, for the caller's line.
#include <cstdio>
#include <functional>
#include <string>

namespace engine::file {

/// A fresh file at `path`, opened for writing: what sits there is removed first (a
/// link itself, an empty folder), then the file is created exclusively, never through
/// a link. The descriptor, or -1 with errno (EEXIST: something there would not go).
int createFresh(const std::string& path);
/// Replaces `path` with what `write` puts into the stream it is given (false: it
/// failed, the target stays as it was). False, with `why`, when anything fails.
bool replace(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string& why);
/// Replaces `path` with `bytes`.
bool replace(const std::string& path, const std::string& bytes, std::string& why);

} // namespace engine::file
