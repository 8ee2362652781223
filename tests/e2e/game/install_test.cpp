// The installed program: `cmake --install` into a fresh prefix outside the build
// tree, then run from an unrelated folder; it must find its assets under the prefix.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TraceReader.h"

namespace {

namespace fs = std::filesystem;
using tracecheck::Json;

// Owns one fresh temporary directory: the constructor creates it and the destructor deletes it
// with everything inside. A copy would delete the same tree a second time, so the fixture holds a
// single instance by pointer.
struct Prefix {
    fs::path dir;
    Prefix() {
        // mkdtemp overwrites the six trailing X characters in place, so the template has to be a
        // writable string and not a literal.
        std::string tmpl = (fs::temp_directory_path() / "elevator-toy-install-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    ~Prefix() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, which a
        // destructor must not do.
        fs::remove_all(dir, ec);
    }
};

// Returns the command's exit code, or -1 when the shell itself did not exit normally. A program
// killed by a signal inside the command usually comes back from the shell as 128 plus the signal
// number, so a crash is not mistaken for the plain 1 expected below.
int shell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened yields an empty string, so a later search in it fails its
// expectation rather than throwing.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Installed : public ::testing::Test {
protected:
    // Runs once before the first test, so all tests share one installation and a test that alters
    // the prefix has to put it back.
    static void SetUpTestSuite() {
        prefix_ = new Prefix;
        // The result is only recorded here; each test asserts it and prints install.log as the
        // reason. The log can sit in the prefix because Prefix has already created that directory.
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
        // The -u drops a value inherited from the tester's own environment, which would otherwise
        // reach the program.
        const std::string env =
            assets.empty() ? "env -u ELEVATOR_TOY_ASSETS" : "env ELEVATOR_TOY_ASSETS='" + assets + "'";
        // The redirections come after the cd, so out.txt and err.txt land in elsewhere and each
        // run overwrites them: read them before the next run. Paths stand in single quotes and so
        // must not contain one.
        return shell("cd '" + at("elsewhere").string() + "' && " + env + " SDL_AUDIODRIVER=dummy '" +
                     at("bin/elevator-toy").string() + "' " + args + " > out.txt 2> err.txt");
    }
    // Static because googletest builds a new fixture object for each test while the installation
    // has to outlive them.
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
          "share/metainfo/studio.elevatortoy.ElevatorToy.metainfo.xml", "share/doc/elevator-toy/copyright",
          "share/elevator-toy/screenshots/title-en.png", "share/elevator-toy/screenshots/gate-en.png"})
        EXPECT_TRUE(fs::exists(at(rel))) << rel;
    // The closing quote is part of the search, so a longer version that merely begins the same
    // does not match.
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
        // The prefix test pins the atlas path, and the space before the 0 matters: " 0 sprites"
        // rejects an empty atlas but still accepts " 10 sprites".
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

    // Moving the assets away makes the default lookup fail. Results are collected first and
    // checked only after the folder is moved back, so a failed expectation cannot leave the shared
    // prefix broken for other tests.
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
    // Exit code 1 is also what the run without an override gives, so the message is what tells the
    // two failures apart.
    EXPECT_NE(overrideMissingErr.find("ELEVATOR_TOY_ASSETS names no folder"), std::string::npos)
        << overrideMissingErr;
}

// Each Files: pattern of the copyright file names files of the source tree, as the
// format wants (a `*` also crosses folders), and every screenshot the metainfo shows
// is installed.
TEST_F(Installed, TheCopyrightNamesTheSourceTreesFilesAndTheScreenshotsAreThere) {
    ASSERT_TRUE(installed_) << slurp(at("install.log"));
    std::vector<std::string> sources;
    // Paths are stored relative to the source tree, the form the patterns are compared with;
    // directories are left out.
    for (const char* top : {"assets", "docs", "src", "packaging"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(SOURCE_TREE) / top))
            if (e.is_regular_file()) sources.push_back(fs::relative(e.path(), SOURCE_TREE).string());
    std::istringstream copyright(slurp(at("share/doc/elevator-toy/copyright")));
    int patterns = 0;
    for (std::string line; std::getline(copyright, line);) {
        // Only patterns on the same line as the field name are read; 6 is the length of "Files:".
        if (line.rfind("Files:", 0) != 0) continue;
        std::istringstream words(line.substr(6));
        for (std::string pattern; words >> pattern; ++patterns) {
            bool matched = false;
            for (const std::string& f : sources)
                matched = matched || fnmatch(pattern.c_str(), f.c_str(), 0) == 0;
            EXPECT_TRUE(matched) << pattern << " names no file of the source tree";
        }
    }
    EXPECT_GE(patterns, 4);
    const std::string metainfo = slurp(at("share/metainfo/studio.elevatortoy.ElevatorToy.metainfo.xml"));
    int shots = 0;
    for (std::size_t pos = metainfo.find("/screenshots/"); pos != std::string::npos;
         pos = metainfo.find("/screenshots/", pos + 1), ++shots) {
        const std::size_t end = metainfo.find('<', pos);
        // 13 is the length of "/screenshots/". With pos 100 and the name title-en.png, the next
        // tag starts at 125, so 12 characters are taken from 113.
        const std::string name = metainfo.substr(pos + 13, end - pos - 13);
        EXPECT_TRUE(fs::exists(at("share/elevator-toy/screenshots/" + name))) << name;
    }
    // The exact count also catches a metainfo file where no screenshot was found; adding or
    // removing one there means changing this number.
    EXPECT_EQ(shots, 5);
}

} // namespace
