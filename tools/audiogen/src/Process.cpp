/*
 * Starts a child process with its standard output tied to a pipe, collects the output until the
 * pipe closes, then reaps the child and checks its exit status. Both start-up errors and bad exits
 * end as exceptions built by failure().
 */
#include "Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace audiogen {

namespace {

std::runtime_error failure(const std::string& program, const std::string& why) {
    return std::runtime_error(program + ": " + why);
}

std::string readAll(int fd) {
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is tried again; a count of 0 means that every write end
        // is closed.
        if (n > 0) {
            out.append(buffer, std::size_t(n));
        } else if (n == 0 || errno != EINTR) {
            return out;
        }
    }
}

} // namespace

std::string runProgram(const std::vector<std::string>& argv) {
    const std::string& program = argv.at(0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the argument list by this null pointer.
    args.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw failure(program, std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or readAll() would never see the end of the output.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw failure(program, std::string("cannot start: ") + std::strerror(spawned));
    }
    // Drain the pipe before waiting: a child that fills it blocks until someone reads, and would
    // never exit.
    std::string out = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw failure(program, "failed");
    return out;
}

} // namespace audiogen
