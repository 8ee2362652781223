// Whole-program answers to the command line: lines refused before anything is
// written, a capped step said aloud, the toy's help and data folder, and a hang-up
// that quits as cleanly as SIGTERM.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ToyRun.h"

extern char** environ;

namespace {

using e2e::Json;
using e2e::ToyRun;

std::string readFile(const e2e::fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run of the toy that is expected to stop before its first frame: no trace to read.
int exitOf(const e2e::fs::path& dir, const std::string& args) {
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(ELEVATOR_TOY) +
                            "' --headless --data-dir '" + (dir / "data").string() + "' " + args + " 2>'" +
                            (dir / "stderr.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Refused lines exit 2 with one line naming the fault, and leave the data folder untouched.
TEST(CommandLineRun, RefusedLinesExitBeforeAnythingIsStored) {
    struct Case {
        const char* args;
        const char* named;
    };
    int i = 0;
    for (const Case& c : {Case{"--screen 1x16384", "--screen"},
                          {"--fixed-dt 1e-30", "--fixed-dt"},
                          {"--script /dev/zero", "/dev/zero: not a regular file"}}) {
        const auto dir = e2e::runFolder(std::size_t(i++));
        EXPECT_EQ(exitOf(dir, std::string(c.args) + " --seconds 0.5"), 2) << c.args;
        const std::string err = readFile(dir / "stderr.txt");
        EXPECT_NE(err.find(c.named), std::string::npos) << c.args << ": " << err;
        EXPECT_FALSE(e2e::fs::exists(dir / "data" / "prefs.json")) << c.args;
    }
}

// 108=8 and 109=1 are valid alone; together they are no range of floors.
TEST(CommandLineRun, AnInvertedFloorRangeIsRefusedAndNotSaved) {
    const auto dir = e2e::runFolder();
    EXPECT_EQ(exitOf(dir, "--seconds 0.5 --set 108=8 --set 109=1"), 2);
    const std::string err = readFile(dir / "stderr.txt");
    EXPECT_NE(err.find("--set: slots 108=8 and 109=1"), std::string::npos) << err;
    const auto said = err.find("elevator-toy: ");
    EXPECT_EQ(err.find("elevator-toy: ", said + 1), std::string::npos) << err; // one line
    std::ifstream in(dir / "data" / "prefs.json");
    const Json store = Json::parse(in, nullptr, false);
    EXPECT_FALSE(store.is_object() && store["int"].contains("other_data108") &&
                 store["int"]["other_data108"] == 8);
}

TEST(CommandLineRun, AStepAboveTheFrameCapIsSaid) {
    const auto dir = e2e::runFolder();
    const ToyRun run = e2e::runToy(dir, {}, "--seconds 1 --fixed-dt 0.5");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.logTime("--fixed-dt 0.5: a frame advances at most 0.333 s"));
}

// The toy's own names: the help's first line, and the per-user data folder that a run
// without --data-dir keeps its settings in.
TEST(CommandLineRun, HelpNamesTheToyAndTheSettingsLiveInItsOwnDataFolder) {
    const auto dir = e2e::runFolder();
    const std::string toy = std::string("'").append(ELEVATOR_TOY).append("'");
    ASSERT_EQ(std::system((toy + " --help > '" + (dir / "help.txt").string() + "'").c_str()), 0);
    const std::string help = readFile(dir / "help.txt");
    EXPECT_EQ(help.rfind("usage: elevator-toy [options]\n\noptions:\n", 0), 0u) << help;

    const std::string cmd = "cd '" + dir.string() + "' && SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                            (dir / "xdg").string() + "' " + toy + " --headless --seconds 0.5 --set 107=3";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dir / "xdg" / "studio" / "elevator-toy" / "prefs.json");
    const Json store = Json::parse(in, nullptr, false);
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(store["int"]["other_data107"], 3);
    EXPECT_FALSE(e2e::fs::exists(dir / "elevator-toy-data")) << "the fallback is for a platform without one";
}

// Closing the terminal that started the toy: it quits through the normal end, so the
// settings of the run are saved.
TEST(CommandLineRun, AHangUpQuitsAndSavesTheSettings) {
    const auto dir = e2e::runFolder();
    const std::string data = (dir / "data").string(), trace = (dir / "trace.jsonl").string();
    std::vector<std::string> args = {ELEVATOR_TOY, "--headless", "--seconds", "100000", "--data-dir",
                                     data,         "--trace",    trace,       "--set",  "107=3"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, ELEVATOR_TOY, nullptr, nullptr, argv.data(), environ), 0);

    using Clock = std::chrono::steady_clock;
    const auto until = [](auto done) {
        for (auto end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    // The first-run mark is stored during the launch, before the frames begin.
    const bool running = until([&] { return e2e::fs::exists(dir / "data" / "prefs.json"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGHUP);
    int status = 0;
    const bool ended = until([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(running);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir / "data" / "prefs.json");
    const Json store = Json::parse(in, nullptr, false);
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(store["int"]["other_data107"], 3);
}

} // namespace
