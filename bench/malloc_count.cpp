// The counting allocators of MallocCount.h: each forwards to glibc's own entry point
// (__libc_malloc and its kin, which never come back here), so counting needs no
// lookup at start and no allocation of its own. The thread's count lives in
// initial-exec TLS, which is set up before any code of the thread runs. Under a
// sanitizer, whose runtime owns the allocator, nothing is counted.
#include "MallocCount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

__attribute__((tls_model("initial-exec"))) thread_local std::uint64_t threadCalls = 0, threadBytes = 0;
std::atomic<std::uint64_t> allCalls{0}, allBytes{0};

void* counted(void* p, std::size_t bytes) {
    if (!p) return p;
    ++threadCalls;
    threadBytes += bytes;
    allCalls.fetch_add(1, std::memory_order_relaxed);
    allBytes.fetch_add(bytes, std::memory_order_relaxed);
    return p;
}

// Under LD_PRELOAD the program cannot ask, so it is told at exit.
struct Report {
    ~Report() {
        const char* want = std::getenv("MALLOC_COUNT_REPORT");
        if (want && std::strcmp(want, "1") == 0)
            std::fprintf(stderr, "malloc_count: %llu allocations, %llu bytes\n",
                         static_cast<unsigned long long>(allCalls.load()),
                         static_cast<unsigned long long>(allBytes.load()));
    }
} report;

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define MALLOC_COUNT_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MALLOC_COUNT_OFF 1
#endif
#endif

namespace bench {
// Asks the allocator once, so that a build whose allocator bypasses these functions
// (another one linked first, a static C library) says so instead of counting 0.
bool countingAllocations() {
#ifdef MALLOC_COUNT_OFF
    return false;
#else
    const std::uint64_t before = threadCalls;
    void* volatile probe = std::malloc(1);
    std::free(probe);
    return threadCalls > before;
#endif
}
Allocations allocations() { return {threadCalls, threadBytes}; }
Allocations allAllocations() { return {allCalls.load(), allBytes.load()}; }
} // namespace bench

#ifndef MALLOC_COUNT_OFF
extern "C" {
void* malloc(std::size_t n) { return counted(__libc_malloc(n), n); }
void* calloc(std::size_t n, std::size_t size) { return counted(__libc_calloc(n, size), n * size); }
void* realloc(void* p, std::size_t n) { return counted(__libc_realloc(p, n), n); }
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t align, std::size_t n) { return counted(__libc_memalign(align, n), n); }
void* aligned_alloc(std::size_t align, std::size_t n) { return counted(__libc_memalign(align, n), n); }
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    void* p = __libc_memalign(align, n);
    if (!p) return ENOMEM;
    *out = counted(p, n);
    return 0;
}
}
#endif
