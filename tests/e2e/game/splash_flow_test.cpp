// From launch to the title: the splash content slides in, rests, slides out, and the
// scene changes behind the animated cover. While it rests, its texts stand out
// clearly from what is behind them.
#include <cstdio>

#include "Screenshot.h"
#include "ToyRun.h"

namespace {

using e2e::ToyRun;

const char* kBox = "Canvas/obj_box";
const char* kCover = "display_fade_set/display_canvas/df_overlay_group/obj_fade";

// Vertical place of the splash content: -1024 before it slides in, 0 at rest, above 0 on its way
// out.
double boxY(const ToyRun& run, const std::string& label) {
    return run.object(label, kBox)["pos"][1].get<double>();
}
// Reads the active flag of the dumped object, so the cover has to be listed in the dump even while
// it is hidden.
bool coverShown(const ToyRun& run, const std::string& label) {
    return run.object(label, kCover)["active"].get<bool>();
}

// The label is the first four characters of the time: 1.25 becomes "1.250000" and then "1.25", and
// 0.1 becomes "0.10". The tests must use exactly these labels. From 10 s on only one decimal would
// be left, so close times could share a label.
std::vector<std::string> dumpsAt(std::initializer_list<double> times) {
    std::vector<std::string> lines;
    for (double t : times)
        lines.push_back("at " + std::to_string(t) + " dump " + std::to_string(t).substr(0, 4));
    return lines;
}

TEST(SplashFlow, WithoutATapTheContentRestsTwoSecondsThenTheTitleComes) {
    // The times stand in pairs around each change: the content rests from 1.25 to 3.15 and is
    // leaving at 3.3, and the cover appears between 4.15 and 4.3.
    auto script = dumpsAt({0.1, 1.0, 1.25, 3.15, 3.3, 4.15, 4.3});
    const ToyRun run = e2e::runToy(e2e::runFolder(), script, "--seconds 7");
    ASSERT_EQ(run.exitCode, 0);

    EXPECT_DOUBLE_EQ(boxY(run, "0.10"), -1024);
    EXPECT_LT(boxY(run, "1.00"), 0);
    EXPECT_GT(boxY(run, "1.00"), -1024);
    EXPECT_DOUBLE_EQ(boxY(run, "1.25"), 0);
    EXPECT_DOUBLE_EQ(boxY(run, "3.15"), 0);
    EXPECT_GT(boxY(run, "3.30"), 0);
    EXPECT_FALSE(coverShown(run, "4.15"));
    EXPECT_TRUE(coverShown(run, "4.30"));

    const auto load = run.sceneTime("load", "SceneTitle");
    const auto held = run.logTime("scene_load end =SceneTitle");
    const auto active = run.sceneTime("activate", "SceneTitle");
    ASSERT_TRUE(load && held && active);
    EXPECT_GT(*load, 4.2) << "the load starts once the screen is covered";
    EXPECT_GE(*active, *held + 1.0) << "a full second after the load reached 0.9";
    EXPECT_LT(*active, *held + 1.1);
    EXPECT_EQ(run.sceneCount("activate", "SceneTitle"), 1);
}

TEST(SplashFlow, ATapDuringTheRestSendsTheContentOutAtOnce) {
    auto script = dumpsAt({2.1, 2.9, 3.1});
    // The taps go in front of the dumps, so the script is not sorted by time; the test relies on
    // the time each line carries.
    script.insert(script.begin(), {"at 2.0 tap 480 320", "at 3.5 tap 480 320", "at 4.5 tap 100 100"});
    const ToyRun run = e2e::runToy(e2e::runFolder(), script, "--seconds 6");
    ASSERT_EQ(run.exitCode, 0);

    EXPECT_GT(boxY(run, "2.10"), 0) << "sliding out from the resting place";
    EXPECT_FALSE(coverShown(run, "2.90"));
    // Without a tap the cover is still hidden at 4.15, so its showing by 3.1 comes from the tap at
    // 2.0.
    EXPECT_TRUE(coverShown(run, "3.10")) << "the title is asked for about 1 s after the tap";
    EXPECT_EQ(run.sceneCount("load", "SceneTitle"), 1) << "later taps change nothing";
    EXPECT_EQ(run.sceneCount("activate", "SceneTitle"), 1);
}

TEST(SplashFlow, AnEarlyTapCutsTheRestShortOnceTheContentArrived) {
    auto script = dumpsAt({1.1, 1.3, 2.1, 2.3});
    // At 0.5 the content is still sliding in, so the tap has to be remembered until it arrives.
    script.insert(script.begin(), "at 0.5 tap 480 320");
    const ToyRun run = e2e::runToy(e2e::runFolder(), script, "--seconds 4");
    ASSERT_EQ(run.exitCode, 0);

    EXPECT_LT(boxY(run, "1.10"), 0) << "the content still slides in fully";
    EXPECT_GT(boxY(run, "1.30"), 0) << "and leaves right after it arrived";
    EXPECT_FALSE(coverShown(run, "2.10"));
    // The cover comes about two seconds earlier than in the run without a tap, 2.1 to 2.3 against
    // 4.15 to 4.3: the whole rest is skipped.
    EXPECT_TRUE(coverShown(run, "2.30"));
}

TEST(SplashFlow, ATapWhileTheContentLeavesChangesNothing) {
    auto script = dumpsAt({4.15, 4.3});
    // By 3.5 the content is already on its way out, so the cover must come in the same window as
    // without a tap.
    script.insert(script.begin(), "at 3.5 tap 480 320");
    const ToyRun run = e2e::runToy(e2e::runFolder(), script, "--seconds 5");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(coverShown(run, "4.15"));
    EXPECT_TRUE(coverShown(run, "4.30"));
}

TEST(SplashFlow, EveryTextOfTheRestingCardStandsOutFromItsBackgroundInBothLanguages) {
    // Measured on the pixels drawn: the ink in the middle of the strokes against the
    // colour behind the text. 4.5:1 is what small text needs to be read easily.
    const char* texts[] = {"Canvas/obj_box/band/title", "Canvas/obj_box/subtitle", "Canvas/obj_box/floors"};
    for (const char* lang : {"en", "ja"}) {
        const auto dir = e2e::runFolder(std::string(".") + lang);
        const std::string shot = (dir / "rest.png").string();
        // On a screen of the reference size a design unit is a pixel.
        const ToyRun run = e2e::runToy(dir, {"at 2.0 dump rest"},
                                       std::string("--seconds 2.1 --screen 960x640 --lang ") + lang +
                                           " --screenshot 2.0:'" + shot + "'");
        ASSERT_EQ(run.exitCode, 0);
        const e2e::Screenshot picture = e2e::readScreenshot(shot);
        ASSERT_GT(picture.w, 0);
        for (const char* path : texts) {
            const e2e::Json o = run.object("rest", path);
            ASSERT_TRUE(o.is_object()) << path;
            const int x = o["world"][0].get<int>(), y = o["world"][1].get<int>();
            // The line of text: as wide as the card's labels, as high as the largest letters.
            const double ratio = e2e::textContrast(picture, {x - 260, y - 30, x + 260, y + 30});
            std::printf("%s %s: %.2f:1\n", lang, path, ratio);
            EXPECT_GE(ratio, 4.5) << lang << " " << path;
        }
    }
}

} // namespace
