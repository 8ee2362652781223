// The settings folder locked by another program (a second copy of the toy stopped in
// its save, or anything holding the lock) for as long as the toy runs: its saves wait
// for the lock a bounded time and then go ahead, and SIGTERM, SIGINT or SIGHUP ends
// it within a second, the settings saved, even while it waits.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ToyRun.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using e2e::Json;

// A second process that holds the folder's lock until it is killed.
class LockHolder {
public:
    explicit LockHolder(const e2e::fs::path& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
            (void)!::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 1) << "the lock could not be taken";
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    pid_t pid_ = -1;
};

std::string readFile(const e2e::fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The toy started headless on `dir`/data with a parent's choice given, its log in `dir`/log.
pid_t startToy(const e2e::fs::path& dir, const std::string& seconds) {
    std::vector<std::string> args = {ELEVATOR_TOY,  "--headless", "--seconds",
                                     seconds,       "--data-dir", (dir / "data").string(),
                                     "--debug-log", "--set",      "107=3"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDERR_FILENO, (dir / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, ELEVATOR_TOY, &io, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&io);
    return pid;
}

// Waits for the toy's end at most `limit`: its wait status, or -1 (then it is killed).
int waitFor(pid_t pid, Clock::duration limit) {
    int status = 0;
    for (auto end = Clock::now() + limit; Clock::now() < end;) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

int savedChoice(const e2e::fs::path& dir) {
    const Json store = Json::parse(readFile(dir / "data" / "prefs.json"), nullptr, false);
    return store.is_object() ? store["int"].value("other_data107", -1) : -1;
}

// One run on a free folder and one on a locked one: the lock adds at most 3 s, and
// the choice reaches the disk anyway.
TEST(StoreLock, AHeldFolderLockNeverKeepsTheToyMoreThanThreeSeconds) {
    double took[2] = {0, 0};
    for (int locked = 0; locked < 2; ++locked) {
        const auto dir = e2e::runFolder(std::size_t(locked));
        std::optional<LockHolder> holder;
        if (locked) holder.emplace(dir / "data");
        const auto t0 = Clock::now();
        const int status = waitFor(startToy(dir, "1"), std::chrono::seconds(30));
        took[locked] = secondsSince(t0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << readFile(dir / "log");
        EXPECT_EQ(savedChoice(dir), 3);
        if (locked) {
            EXPECT_NE(readFile(dir / "log").find("saving without it"), std::string::npos);
        }
    }
    std::printf("a run of 1 s took %.2f s on a free folder, %.2f s on a locked one\n", took[0], took[1]);
    EXPECT_LT(took[1] - took[0], 3.0);
}

// A shutdown's SIGTERM, an interrupt or a hang-up while the launch's save waits for
// the lock: the toy saves without it and ends, within a second, with its usual exit code.
TEST(StoreLock, AQuitSignalWhileTheLockIsWaitedForEndsTheToyWithinASecond) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const auto dir = e2e::runFolder(std::size_t(signal));
        LockHolder holder(dir / "data");
        const pid_t pid = startToy(dir, "100000");
        bool waiting = false;
        for (auto end = Clock::now() + std::chrono::seconds(30); !waiting && Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            waiting = readFile(dir / "log").find("waiting for it") != std::string::npos;
        }
        const auto t0 = Clock::now();
        kill(pid, signal);
        const int status = waitFor(pid, std::chrono::seconds(10));
        const double took = secondsSince(t0);
        ASSERT_TRUE(waiting) << readFile(dir / "log");
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::printf("%s during the wait: ended %.3f s later\n", strsignal(signal), took);
        EXPECT_LT(took, 1.0);
        EXPECT_EQ(savedChoice(dir), 3);
    }
}

} // namespace
