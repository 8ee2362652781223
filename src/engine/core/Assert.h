#pragma once
// ENGINE_ASSERT(cond, msg): a check for programmer errors (reading a handle whose
// object is gone, a child index out of range, using a search result without looking
// whether it found anything). In dev and sanitizer builds (no NDEBUG) a failed check
// prints the message with file:line on stderr and aborts, so the fault shows where it
// happens; in release builds the check and its message compile to nothing. Faults of
// the content (a missing sprite, a bad template) are never asserted: they are logged
// and the program carries on.
namespace engine::detail {

/// Prints "file:line: assertion `cond` failed: msg" on stderr and aborts.
[[noreturn]] void assertFailed(const char* cond, const char* msg, const char* file, int line);

} // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(cond, msg) ((void)0)
#else
#define ENGINE_ASSERT(cond, msg)                                                                             \
    ((cond) ? (void)0 : ::engine::detail::assertFailed(#cond, msg, __FILE__, __LINE__))
#endif
