// The installed program: `cmake --install` into a fresh prefix outside the build
// tree, then run from an unrelated folder; it must find its assets under the prefix.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TraceReader.h"

namespace {

namespace fs = std::filesystem;
using tracecheck::Json;

// Owns a fresh temporary folder and deletes it with everything in it at the end. A copy would
// delete the same folder again, so the fixture shares one object through a pointer.
struct Prefix {
    fs::path dir;
    Prefix() {
        // `mkdtemp` replaces the six X in place, so it needs a writable string that ends with
        // them.
        std::string tmpl = (fs::temp_directory_path() / "elevator-toy-install-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    ~Prefix() {
        // The overload taking an error code reports failure without throwing, as a destructor must
        // not throw. A folder that cannot be removed is simply left behind.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// `std::system` returns a wait status, not the exit code: a program exiting with 1 gives 256 on
// Linux. A command ended by a signal becomes -1, which no exit code can equal.
int shell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, so this can be used in failure messages and
// in searches that are then expected to fail.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Installed : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share one installation and must leave its tree as they
    // found it. A failed install is only remembered here; each test asserts `installed_` first and
    // prints the log.
    static void SetUpTestSuite() {
        prefix_ = new Prefix;
        // CMAKE_COMMAND and BUILD_TREE have to be string literals, since they are joined to their
        // neighbours at compile time. The single quotes let paths contain spaces.
        installed_ =
            shell("'" CMAKE_COMMAND "' --install '" BUILD_TREE "' --prefix '" + prefix_->dir.string() +
                  "' > '" + (prefix_->dir / "install.log").string() + "' 2>&1") == 0;
        fs::create_directories(prefix_->dir / "elsewhere");
    }
    static void TearDownTestSuite() { delete prefix_; }
    static fs::path at(const std::string& rel) { return prefix_->dir / rel; }
    // Runs the installed program from the unrelated folder; ELEVATOR_TOY_ASSETS is
    // `assets`, or unset when that is empty.
    static int run(const std::string& args, const std::string& assets = "") {
        // `env -u` drops a value inherited from the caller's environment, which would otherwise
        // decide where the assets come from.
        const std::string env =
            assets.empty() ? "env -u ELEVATOR_TOY_ASSETS" : "env ELEVATOR_TOY_ASSETS='" + assets + "'";
        // out.txt, err.txt and a relative `--data-dir` land in "elsewhere" because of the `cd`.
        // Each run overwrites both text files, so they must be read before the next one. The dummy
        // driver removes the need for a sound device.
        return shell("cd '" + at("elsewhere").string() + "' && " + env + " SDL_AUDIODRIVER=dummy '" +
                     at("bin/elevator-toy").string() + "' " + args + " > out.txt 2> err.txt");
    }
    static Prefix* prefix_;
    static bool installed_;
};
Prefix* Installed::prefix_ = nullptr;
bool Installed::installed_ = false;

TEST_F(Installed, PutsTheProgramAssetsAndDesktopFilesUnderThePrefix) {
    ASSERT_TRUE(installed_) << slurp(at("install.log"));
    for (const char* rel :
         {"bin/elevator-toy", "share/elevator-toy/img/gameparts.json", "share/elevator-toy/CREDITS",
          "share/elevator-toy/Audio/SE", "share/applications/studio.elevatortoy.ElevatorToy.desktop",
          "share/icons/hicolor/256x256/apps/studio.elevatortoy.ElevatorToy.png",
          "share/icons/hicolor/48x48/apps/studio.elevatortoy.ElevatorToy.png",
          "share/metainfo/studio.elevatortoy.ElevatorToy.metainfo.xml", "share/doc/elevator-toy/copyright"})
        EXPECT_TRUE(fs::exists(at(rel))) << rel;
    // The metainfo must name the version that was built. A missing file reads as empty and fails
    // here too.
    EXPECT_NE(slurp(at("share/metainfo/studio.elevatortoy.ElevatorToy.metainfo.xml"))
                  .find("<release version=\"" ELEVATOR_VERSION "\""),
              std::string::npos);
}

TEST_F(Installed, RunsHeadlessFromAnotherFolderWithTheAssetsOfThePrefix) {
    ASSERT_TRUE(installed_) << slurp(at("install.log"));
    const fs::path trace = at("elsewhere/trace.jsonl");
    ASSERT_EQ(run("--headless --debug-log --frames 30 --data-dir data --trace '" + trace.string() + "'"), 0)
        << slurp(at("elsewhere/err.txt"));
    const std::string share = at("share/elevator-toy").string();
    bool fromPrefix = false, atlasLoaded = false;
    for (const Json& l : tracecheck::readTrace(trace.string())) {
        if (l["ev"] != "log") continue;
        const std::string msg = l["msg"].get<std::string>();
        if (msg == "paths: assets from " + share) fromPrefix = true;
        // `rfind` with position 0 tests for a prefix. The space in " 0 sprites" matters: an atlas
        // of 10 sprites contains "0 sprites" but not " 0 sprites", so only an empty one is
        // refused.
        if (msg.rfind("atlas: " + share + "/img/gameparts.json: ", 0) == 0 &&
            msg.find(" 0 sprites") == std::string::npos)
            atlasLoaded = true;
    }
    EXPECT_TRUE(fromPrefix);
    EXPECT_TRUE(atlasLoaded);
}

TEST_F(Installed, PrintsItsVersionTakesAnAssetsOverrideAndFailsClearlyWithoutAssets) {
    ASSERT_TRUE(installed_) << slurp(at("install.log"));
    ASSERT_EQ(run("--version"), 0);
    EXPECT_EQ(slurp(at("elsewhere/out.txt")), "elevator-toy " ELEVATOR_VERSION "\n");

    // The assets move away for three runs and back again before anything is checked. An ASSERT in
    // between would leave the test early, with the shared prefix still changed for the others.
    fs::rename(at("share/elevator-toy"), at("share/moved"));
    const int missing = run("--headless --frames 5 --data-dir data");
    const std::string missingErr = slurp(at("elsewhere/err.txt"));
    const int overridden =
        run("--headless --debug-log --frames 5 --data-dir data", at("share/moved").string());
    const std::string overriddenErr = slurp(at("elsewhere/err.txt"));
    const int overrideMissing = run("--headless --frames 5 --data-dir data", at("nowhere").string());
    const std::string overrideMissingErr = slurp(at("elsewhere/err.txt"));
    fs::rename(at("share/moved"), at("share/elevator-toy"));

    EXPECT_EQ(missing, 1);
    EXPECT_NE(missingErr.find("no assets folder: the program's share/elevator-toy is missing "
                              "(ELEVATOR_TOY_ASSETS names another); cannot start"),
              std::string::npos)
        << missingErr;
    EXPECT_EQ(overridden, 0) << overriddenErr;
    EXPECT_NE(overriddenErr.find("paths: assets from " + at("share/moved").string() + "\n"),
              std::string::npos)
        << overriddenErr;
    // An override that names nothing is not silently replaced by the installed folder.
    EXPECT_EQ(overrideMissing, 1);
    EXPECT_NE(overrideMissingErr.find("ELEVATOR_TOY_ASSETS names no folder"), std::string::npos)
        << overrideMissingErr;
}

} // namespace
