#pragma once
// Runs the toy headless as a child process and reads what it wrote: the trace, the
// data folder. Every run gets a folder of its own under the test's output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TraceReader.h"

namespace e2e {

using tracecheck::Json;
namespace fs = std::filesystem;

struct ToyRun {
    fs::path dir;
    int exitCode = -1;
    std::vector<Json> trace;

    fs::path dataDir() const { return dir / "data"; }

    /// Lines of one kind of event, in order.
    std::vector<Json> events(const std::string& ev) const {
        std::vector<Json> out;
        for (const Json& l : trace)
            if (l["ev"] == ev) out.push_back(l);
        return out;
    }
    /// Time of the first scene event with that action and scene; nullopt if none.
    std::optional<double> sceneTime(const std::string& action, const std::string& name) const {
        for (const Json& l : events("scene"))
            if (l["action"] == action && l["name"] == name) return l["t"].get<double>();
        return std::nullopt;
    }
    int sceneCount(const std::string& action, const std::string& name) const {
        int n = 0;
        for (const Json& l : events("scene"))
            if (l["action"] == action && l["name"] == name) ++n;
        return n;
    }
    /// Time of the first log line containing `text`; nullopt if none.
    std::optional<double> logTime(const std::string& text) const {
        for (const Json& l : events("log"))
            if (l["msg"].get<std::string>().find(text) != std::string::npos) return l["t"].get<double>();
        return std::nullopt;
    }
    /// The object at `path` in the dump labelled `label`; null JSON if absent.
    Json object(const std::string& label, const std::string& path) const {
        for (const Json& l : events("dump"))
            if (l["label"] == label)
                for (const Json& o : l["objects"])
                    if (o["path"] == path) return o;
        return Json();
    }
    /// The first active object at `path` in the dump labelled `label` (several designs
    /// share a path); null JSON if none is active.
    Json activeObject(const std::string& label, const std::string& path) const {
        for (const Json& l : events("dump"))
            if (l["label"] == label)
                for (const Json& o : l["objects"])
                    if (o["path"] == path && o["active"].get<bool>()) return o;
        return Json();
    }
};

/// A folder for a run named after the running test.
inline fs::path runFolder(const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(E2E_OUT) / (std::string(info->test_suite_name()) + "." + info->name() + suffix);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir;
}

/// The folder of case `n` of a table of runs (the test's name, ".", n).
inline fs::path runFolder(std::size_t n) {
    std::string suffix = ".";
    suffix += std::to_string(n);
    return runFolder(suffix);
}

/// Runs the toy headless with a script (one command a line) and extra arguments.
inline ToyRun runToy(const fs::path& dir, const std::vector<std::string>& scriptLines,
                     const std::string& extraArgs) {
    ToyRun run;
    run.dir = dir;
    {
        std::ofstream script(dir / "run.script");
        for (const auto& line : scriptLines)
            script << line << "\n";
    }
    const std::string cmd =
        "SDL_AUDIODRIVER=dummy '" + std::string(ELEVATOR_TOY) + "' --headless --debug-log" + " --data-dir '" +
        run.dataDir().string() + "' --trace '" + (dir / "trace.jsonl").string() + "' --script '" +
        (dir / "run.script").string() + "' " + extraArgs + " 2>'" + (dir / "stderr.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.trace = tracecheck::readTrace((dir / "trace.jsonl").string());
    return run;
}

/// The store the run left behind.
inline Json storeFile(const ToyRun& run) {
    std::ifstream in(run.dataDir() / "prefs.json");
    return Json::parse(in, nullptr, false);
}

} // namespace e2e
