#pragma once
// Counts the sockets this test program opens, so that a test can show that some
// code talks to no network at all. The definition below stands in for the C
// library's socket() in the whole program (it forwards to the real one), so include
// this header in exactly one file of a test program.
#include <dlfcn.h>
#include <sys/socket.h>

#include <atomic>

inline std::atomic<int> g_socketsOpened{0};

extern "C" int socket(int domain, int type, int protocol) {
    using Real = int (*)(int, int, int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "socket"));
    ++g_socketsOpened;
    return real ? real(domain, type, protocol) : -1;
}
