// Launches a program and times, from the launch, the start-up mark it prints on
// stderr ("mark NAME SECONDS", monotonic clock: elevator-toy --marks, bare_start,
// bare_load), and its exit. Prints "MARK_MS EXIT_MS"; with --kill the program is
// killed once the mark is seen (EXIT_MS is then the kill). Exit status 1 when the
// program ends without the mark. The program's other output is dropped.
//   launch_mark [--kill] MARK PROGRAM ARGS...
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
double monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
} // namespace

int main(int argc, char** argv) {
    int first = 1;
    const bool kill = argc > 1 && std::strcmp(argv[1], "--kill") == 0;
    if (kill) ++first;
    if (argc - first < 2) {
        std::fprintf(stderr, "usage: launch_mark [--kill] MARK PROGRAM ARGS...\n");
        return 2;
    }
    const std::string wanted = std::string("mark ") + argv[first] + " ";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 2;
    const double launched = monotonic();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDOUT_FILENO);
        execv(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    close(pipeFds[1]);
    std::FILE* in = fdopen(pipeFds[0], "r");
    double markAt = -1;
    char line[512];
    while (markAt < 0 && std::fgets(line, sizeof line, in))
        if (std::strncmp(line, wanted.c_str(), wanted.size()) == 0)
            markAt = std::strtod(line + wanted.size(), nullptr);
    if (kill && markAt >= 0) ::kill(child, SIGKILL);
    while (std::fgets(line, sizeof line, in)) {
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double ended = monotonic();
    if (markAt < 0) return 1;
    std::printf("%.2f %.2f\n", (markAt - launched) * 1e3, (ended - launched) * 1e3);
    return 0;
}
