#pragma once
// Counts heap allocations, for the benchmarks that must show a frame allocating
// nothing. Linking malloc_count into a program puts its malloc, calloc, realloc and
// the aligned allocators in front of the C library's (operator new reaches them
// too); each call that returns memory is counted, by the calling thread and in all.
// The same file built as libmalloc_count.so works under LD_PRELOAD for any program,
// which then prints its totals on stderr at exit (MALLOC_COUNT_REPORT=1).
//   const auto before = bench::allocations();
//   drawFrame();
//   const auto made = bench::allocations() - before;   // this thread's
#include <cstdint>

namespace bench {

struct Allocations {
    std::uint64_t calls = 0; ///< allocating calls (malloc, calloc, realloc, aligned)
    std::uint64_t bytes = 0; ///< the sizes they asked for
};

inline Allocations operator-(Allocations a, Allocations b) { return {a.calls - b.calls, a.bytes - b.bytes}; }

/// Whether allocations are seen at all: false in a sanitizer's build, where nothing
/// is counted, and wherever the allocator bypasses the counter.
bool countingAllocations();
/// The calling thread's allocations since it started.
Allocations allocations();
/// Every thread's since the program started.
Allocations allAllocations();

} // namespace bench
