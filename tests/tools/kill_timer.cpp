// Runs a program and SIGKILLs it at a chosen moment, watching a settings folder for
// the saves of its preference store, for the crash-safety torture test:
//   kill_timer DATA_DIR (--after-us N | --in-save K --offset-us N) [--limit-s S] -- PROGRAM ARGS...
// --after-us: N microseconds after the launch. --in-save: N microseconds after the
// K-th save began (its prefs.json.tmp was created). A program that ends first is not
// killed; S seconds (default 120) bound a program that hangs.
// Prints one line: `killed` or `exited RC`, then `elapsed_us=`, `begun=` (saves that
// created their temporary file), `done=` (renames onto prefs.json) and `saves=` (each
// completed save as start_us-end_us since the launch, as seen from here). Events are
// counted after the program is gone, so the counts are exact even when the kill came
// between the two.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long microsSince(Clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
}

struct Watch {
    int fd = -1;
    int begun = 0, done = 0;
    long long lastBegin = -1;
    std::string saves;

    // Reads what is queued; the times are when this process saw the events.
    void drain(Clock::time_point t0) {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return;
            for (char* p = buf; p < buf + n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(p);
                const std::string name = ev->len ? ev->name : "";
                if ((ev->mask & IN_CREATE) && name == "prefs.json.tmp") {
                    ++begun;
                    lastBegin = microsSince(t0);
                } else if ((ev->mask & IN_MOVED_TO) && name == "prefs.json") {
                    ++done;
                    if (!saves.empty()) saves += ',';
                    saves += std::to_string(lastBegin) + "-" + std::to_string(microsSince(t0));
                }
                p += sizeof(inotify_event) + ev->len;
            }
        }
    }
};

int usage() {
    std::fprintf(stderr,
                 "usage: kill_timer DATA_DIR (--after-us N | --in-save K --offset-us N) [--limit-s S] "
                 "-- PROGRAM ARGS...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const char* folder = argv[1];
    long long afterUs = -1, offsetUs = 0, limitS = 120;
    int inSave = 0, i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) return usage();
        const std::string opt = argv[i];
        const long long v = std::atoll(argv[++i]);
        if (opt == "--after-us")
            afterUs = v;
        else if (opt == "--in-save")
            inSave = static_cast<int>(v);
        else if (opt == "--offset-us")
            offsetUs = v;
        else if (opt == "--limit-s")
            limitS = v;
        else
            return usage();
    }
    if (i + 1 >= argc || (afterUs < 0) == (inSave <= 0)) return usage();
    char** program = argv + i + 1;

    Watch watch;
    watch.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.fd < 0 || ::inotify_add_watch(watch.fd, folder, IN_CREATE | IN_MOVED_TO) < 0) {
        std::fprintf(stderr, "kill_timer: cannot watch %s: %s\n", folder, std::strerror(errno));
        return 2;
    }
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        ::execvp(program[0], program);
        std::fprintf(stderr, "kill_timer: cannot run %s: %s\n", program[0], std::strerror(errno));
        ::_exit(127);
    }
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        ::kill(pid, SIGKILL);
        std::fprintf(stderr, "kill_timer: pidfd_open: %s\n", std::strerror(errno));
        return 2;
    }

    long long deadline = afterUs >= 0 ? afterUs : limitS * 1000000;
    bool exited = false;
    while (!exited) {
        const long long left = deadline - microsSince(t0);
        if (left <= 0) break;
        pollfd fds[2] = {{watch.fd, POLLIN, 0}, {pidfd, POLLIN, 0}};
        const timespec wait{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
        if (::ppoll(fds, 2, &wait, nullptr) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            const int before = watch.begun;
            watch.drain(t0);
            if (inSave > 0 && before < inSave && watch.begun >= inSave) deadline = watch.lastBegin + offsetUs;
        }
        exited = (fds[1].revents & POLLIN) != 0;
    }
    if (!exited) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const long long elapsed = microsSince(t0);
    watch.drain(t0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && !exited;
    if (killed)
        std::printf("killed");
    else
        std::printf("exited %d", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    std::printf(" elapsed_us=%lld begun=%d done=%d saves=%s\n", elapsed, watch.begun, watch.done,
                watch.saves.empty() ? "-" : watch.saves.c_str());
    return 0;
}
