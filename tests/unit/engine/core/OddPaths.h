#pragma once
// The table of odd things a path the program reads may name, for each reader's tests:
// every case but the link to a good file must end in the reader's fallback, quickly,
// with a line in the log; the link to a good file reads as the file. Each case makes
// its thing at `path`, given the reader's size limit and the bytes a good file holds.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace oddpaths {

struct Case {
    const char* name;
    void (*make)(const std::string& path, std::uint64_t limit, const std::string& good);
    bool readsAsGood = false; // the one case that is not refused
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void sized(const std::string& path, std::uint64_t size) {
    writeFile(path, "");
    if (::truncate(path.c_str(), off_t(size)) != 0) std::abort();
}

inline const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"a named pipe",
         [](const std::string& p, std::uint64_t, const std::string&) { ::mkfifo(p.c_str(), 0644); }},
        {"a link to /dev/zero", [](const std::string& p, std::uint64_t,
                                   const std::string&) { (void)::symlink("/dev/zero", p.c_str()); }},
        {"a link to /dev/urandom", [](const std::string& p, std::uint64_t,
                                      const std::string&) { (void)::symlink("/dev/urandom", p.c_str()); }},
        {"a link to itself", [](const std::string& p, std::uint64_t,
                                const std::string&) { (void)::symlink(p.c_str(), p.c_str()); }},
        {"a dangling link", [](const std::string& p, std::uint64_t,
                               const std::string&) { (void)::symlink((p + ".gone").c_str(), p.c_str()); }},
        {"a folder",
         [](const std::string& p, std::uint64_t, const std::string&) { ::mkdir(p.c_str(), 0755); }},
        {"a socket",
         [](const std::string& p, std::uint64_t, const std::string&) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             std::strncpy(addr.sun_path, p.c_str(), sizeof addr.sun_path - 1);
             (void)::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
             ::close(fd); // the socket file stays
         }},
        {"a file one byte over the limit",
         [](const std::string& p, std::uint64_t limit, const std::string&) { sized(p, limit + 1); }},
        {"a sparse file of 3 GB",
         [](const std::string& p, std::uint64_t, const std::string&) { sized(p, 3ull << 30); }},
        {"a link to a good file",
         [](const std::string& p, std::uint64_t, const std::string& good) {
             writeFile(p + ".target", good);
             (void)::symlink((p + ".target").c_str(), p.c_str());
         },
         true},
    };
    return all;
}

} // namespace oddpaths
