// An LD_PRELOAD library that records what a program does to the files of one folder,
// for the crash-consistency replay (crash_replay.cpp):
//   FS_RECORD_DIR=/abs/folder FS_RECORD_LOG=/abs/log LD_PRELOAD=libfs_record.so PROGRAM...
// One line a successful call that touches the folder or a descriptor opened in it,
// names relative to the folder ("." is the folder itself):
//   open FD NAME FLAGS EXISTED | write FD OFFSET HEX | ftruncate FD SIZE | fsync FD |
//   close FD | rename FROM TO | link FROM TO | unlink NAME | mkdir NAME | rmdir NAME
// Only the calls through the C library's entry points are seen (the program's own
// open, write, rename...), not those the library makes inside itself (mkstemp).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

template <class F> F real(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

const std::string& folder() {
    static const std::string f = [] {
        const char* d = std::getenv("FS_RECORD_DIR");
        return std::string(d ? d : "");
    }();
    return f;
}

// The name inside the folder, or "" for a path outside it.
std::string inside(const char* path, int dirfd = AT_FDCWD) {
    if (!path || folder().empty() || dirfd != AT_FDCWD) return "";
    std::string p = path;
    if (p.empty()) return "";
    if (p[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return "";
        p = std::string(cwd) + "/" + p;
    }
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p == folder()) return ".";
    if (p.compare(0, folder().size() + 1, folder() + "/") != 0) return "";
    const std::string rest = p.substr(folder().size() + 1);
    return rest.find('/') == std::string::npos ? rest : "";
}

std::map<int, std::string>& descriptors() {
    static std::map<int, std::string> d;
    return d;
}

void line(const std::string& text) {
    static FILE* out = [] {
        const char* path = std::getenv("FS_RECORD_LOG");
        return path ? std::fopen(path, "we") : nullptr;
    }();
    if (!out) return;
    std::fputs(text.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

bool watched(int fd) {
    const std::lock_guard<std::mutex> hold(lock());
    return descriptors().count(fd) != 0;
}

int recordOpen(int fd, const std::string& name, int flags, bool existed) {
    if (fd < 0 || name.empty()) return fd;
    const std::lock_guard<std::mutex> hold(lock());
    descriptors()[fd] = name;
    line("open " + std::to_string(fd) + " " + name + " " + std::to_string(flags) + " " +
         (existed ? "1" : "0"));
    return fd;
}

bool exists(const char* path) {
    struct stat st {};
    return ::lstat(path, &st) == 0;
}

std::string hex(const void* data, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out(2 * n, '0');
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[b[i] >> 4];
        out[2 * i + 1] = digits[b[i] & 15];
    }
    return out;
}

int openWith(const char* fn, const char* path, int flags, mode_t mode) {
    const std::string name = inside(path);
    const bool existed = !name.empty() && exists(path);
    using Open = int (*)(const char*, int, ...);
    const int fd = real<Open>(fn)(path, flags, mode);
    return recordOpen(fd, name, flags, existed);
}

void pathOp(int rc, const char* op, const char* a, const char* b = nullptr) {
    if (rc != 0) return;
    const std::string na = inside(a), nb = b ? inside(b) : "";
    if (na.empty() && nb.empty()) return;
    const std::lock_guard<std::mutex> hold(lock());
    line(std::string(op) + " " + (na.empty() ? "-" : na) + (b ? " " + (nb.empty() ? "-" : nb) : ""));
}

// A done operation on a watched descriptor, as its line ("fsync 5").
void descriptorOp(int rc, int fd, const std::string& what) {
    if (rc != 0 || !watched(fd)) return;
    const std::lock_guard<std::mutex> hold(lock());
    line(what);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return openWith("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return openWith("open64", path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    const std::string name = inside(path, dirfd);
    const bool existed = !name.empty() && exists(path);
    using Open = int (*)(int, const char*, int, ...);
    return recordOpen(real<Open>("openat")(dirfd, path, flags, mode), name, flags, existed);
}

ssize_t write(int fd, const void* data, size_t n) {
    using Write = ssize_t (*)(int, const void*, size_t);
    if (!watched(fd)) return real<Write>("write")(fd, data, n);
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const ssize_t done = real<Write>("write")(fd, data, n);
    if (done > 0) {
        const std::lock_guard<std::mutex> hold(lock());
        line("write " + std::to_string(fd) + " " + std::to_string(at) + " " +
             hex(data, static_cast<std::size_t>(done)));
    }
    return done;
}

int ftruncate(int fd, off_t size) {
    using Truncate = int (*)(int, off_t);
    const int rc = real<Truncate>("ftruncate")(fd, size);
    descriptorOp(rc, fd, "ftruncate " + std::to_string(fd) + " " + std::to_string(size));
    return rc;
}

int fsync(int fd) {
    using Sync = int (*)(int);
    const int rc = real<Sync>("fsync")(fd);
    descriptorOp(rc, fd, "fsync " + std::to_string(fd)); // the same promise to a replay
    return rc;
}

int fdatasync(int fd) {
    using Sync = int (*)(int);
    const int rc = real<Sync>("fdatasync")(fd);
    descriptorOp(rc, fd, "fsync " + std::to_string(fd)); // the same promise to a replay
    return rc;
}

int close(int fd) {
    using Close = int (*)(int);
    {
        const std::lock_guard<std::mutex> hold(lock());
        if (descriptors().erase(fd)) line("close " + std::to_string(fd));
    }
    return real<Close>("close")(fd);
}

int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    const int rc = real<Rename>("rename")(from, to);
    pathOp(rc, "rename", from, to);
    return rc;
}

int link(const char* from, const char* to) {
    using Link = int (*)(const char*, const char*);
    const int rc = real<Link>("link")(from, to);
    pathOp(rc, "link", from, to);
    return rc;
}

int unlink(const char* path) {
    using Unlink = int (*)(const char*);
    const int rc = real<Unlink>("unlink")(path);
    pathOp(rc, "unlink", path);
    return rc;
}

int mkdir(const char* path, mode_t mode) {
    using Mkdir = int (*)(const char*, mode_t);
    const int rc = real<Mkdir>("mkdir")(path, mode);
    pathOp(rc, "mkdir", path);
    return rc;
}

int rmdir(const char* path) {
    using Rmdir = int (*)(const char*);
    const int rc = real<Rmdir>("rmdir")(path);
    pathOp(rc, "rmdir", path);
    return rc;
}

} // extern "C"
