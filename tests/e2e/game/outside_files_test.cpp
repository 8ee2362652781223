// Files from outside in the data folder (a parent's config, the font cache, a
// recording) that are no plain files, or name a damaged font: the toy starts as
// ever, the title looks as it does without them, and each is named once in the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "Screenshot.h"
#include "ToyRun.h"

namespace {

using e2e::ToyRun;
namespace fs = std::filesystem;

// The title a second in, drawn: its "Start" and the other captions are text.
ToyRun runTitle(const fs::path& dir) {
    return e2e::runToy(dir, {},
                       "--start-scene SceneTitle --seconds 1.2 --seed 7 --lang en --camera none "
                       "--render-every-frame --screenshot 1.1:" +
                           (dir / "shot.png").string());
}

e2e::Screenshot cleanTitle() {
    const fs::path dir = e2e::runFolder(".clean");
    EXPECT_EQ(runTitle(dir).exitCode, 0);
    return e2e::readScreenshot((dir / "shot.png").string());
}

int warningsNaming(const ToyRun& run, const std::string& file) {
    int n = 0;
    for (const auto& l : run.events("log"))
        n += l["level"] != "debug" && l["level"] != "info" &&
             l["msg"].get<std::string>().find(file) != std::string::npos;
    return n;
}

TEST(OutsideFiles, OddFilesInTheDataFolderNeitherHangTheStartNorChangeTheTitle) {
    const e2e::Screenshot expected = cleanTitle();
    ASSERT_GT(expected.w, 0);
    struct Case {
        const char* name;
        void (*make)(const fs::path& p);
    };
    const Case cases[] = {
        {"pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
        {"urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }},
        {"zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"sparse",
         [](const fs::path& p) {
             std::ofstream{p};
             fs::resize_file(p, 3ull << 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = e2e::runFolder(std::string(".") + c.name);
        fs::create_directories(dir / "data" / "Audio" / "SE");
        for (const char* file : {"config.ini", "fonts.cache", "Audio/SE/se_ui_touch.wav"})
            c.make(dir / "data" / file);
        const ToyRun run = runTitle(dir);
        ASSERT_EQ(run.exitCode, 0);
        for (const char* file : {"config.ini", "fonts.cache", "se_ui_touch.wav"})
            EXPECT_EQ(warningsNaming(run, file), 1) << file;
        const e2e::Screenshot shot = e2e::readScreenshot((dir / "shot.png").string());
        EXPECT_EQ(e2e::differingPixels(shot, expected, {0, 0, shot.w, shot.h}), 0);
    }
}

// A font file the cache names, as it was then by size and time, that opens as no font
// (damaged since): the families are looked up afresh and the captions still show.
TEST(OutsideFiles, ACachedFontThatWillNotOpenCostsNoCaptionOfTheTitle) {
    const e2e::Screenshot expected = cleanTitle();
    ASSERT_GT(expected.w, 0);
    const fs::path dir = e2e::runFolder();
    const fs::path font = dir / "damaged.ttf";
    std::ofstream(font) << "not a font any more";
    struct stat st {};
    ASSERT_EQ(::stat(font.c_str(), &st), 0);
    const std::string stamp = std::to_string(st.st_size) + '\t' + std::to_string(st.st_mtim.tv_sec) + '.' +
                              std::to_string(st.st_mtim.tv_nsec);
    std::ofstream(dir / "data" / "fonts.cache")
        << "Comfortaa\t" << font.string() << '\t' << stamp << "\nMotoyaLMaru\t" << font.string() << '\t'
        << stamp << '\n';
    const ToyRun run = runTitle(dir);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.logTime("cannot open font " + font.string()));
    const e2e::Screenshot shot = e2e::readScreenshot((dir / "shot.png").string());
    EXPECT_EQ(e2e::differingPixels(shot, expected, {0, 0, shot.w, shot.h}), 0);
    std::ifstream cache(dir / "data" / "fonts.cache");
    const std::string kept{std::istreambuf_iterator<char>(cache), {}};
    EXPECT_EQ(kept.find(font.string()), std::string::npos) << kept;
}

} // namespace
