/*
 * Checks the ways out of the app: links, shares and the screenshot taken for a share. A recording
 * opener and a fake share stand in for the system, so the tests read what would have gone out.
 * Each way out uses up a permit from libGate, which is why grant() comes before every call that is
 * expected to get through. Captures and their waits advance only with the world's frames, which
 * the tests step themselves.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Paths.h"
#include "engine/core/World.h"
#include "engine/services/FakeShare.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Screenshot.h"
#include "game/ads/libGate.h"
#include "game/ads/libSNS.h"
#include "game/frame/gmInfo.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/frame/GameProcessFixture.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {
namespace fs = std::filesystem;
using engine::LogLevel;
using engine::services::FakeShare;
using engine::services::UrlOpener;

struct Manager : engine::Component {};

class Links : public GameProcessFixture {
protected:
    void SetUp() override {
        // Records addresses instead of opening them. The callback holds this fixture, so it must
        // not be called once the fixture is gone.
        UrlOpener::install(
            engine::services::makeRecordingUrlOpener([this](const std::string& u) { opened.push_back(u); }));
    }
    std::vector<std::string> opened;
    LogCapture log;
};

TEST_F(Links, TheAppLinkIsSecureOnTheInformationHostAndCarriesTheAppNumber) {
    const std::string link = libSNS::appLink(gmInfo::APP_NO);
    EXPECT_EQ(link, "https://" + libSNS::infoHost() + "/app/?info=app&ano=172&type=an");
    // An empty refusal means that the opener would accept the link.
    EXPECT_EQ(UrlOpener::refusal(link), "");
    EXPECT_EQ(libSNS::homePageUrl(), "https://" + libSNS::webHost() + "/apps/pimoro/index.html");
    EXPECT_EQ(UrlOpener::refusal(libSNS::homePageUrl()), "");
}

TEST_F(Links, TheHostsComeFromTheEnvironmentAndABadOneFallsBackWithALogLine) {
    struct Case {
        const char* value; // null: unset
        std::string host;
    };
    for (const Case& c : std::vector<Case>{{nullptr, "example.com"},
                                           {"", "example.com"},
                                           {"apps.maker.example", "apps.maker.example"},
                                           {"evil.example/x?", "example.com"},
                                           {"a b", "example.com"}}) {
        // The last argument lets setenv replace the value left by the case before.
        c.value ? setenv("SNS_TEST_HOST", c.value, 1) : unsetenv("SNS_TEST_HOST");
        EXPECT_EQ(libSNS::hostFromEnvironment("SNS_TEST_HOST", "example.com"), c.host)
            << (c.value ? c.value : "unset");
    }
    // The environment belongs to the whole process, so the variable must not stay for later tests.
    unsetenv("SNS_TEST_HOST");
    // The two warnings belong to the malformed values, the one with a slash and the one with a
    // space. Unset and empty fall back quietly.
    EXPECT_EQ(log.count(LogLevel::Warning, "SNS_TEST_HOST is not a plain host name; example.com is used"), 2);
}

TEST_F(Links, OpenLinkOpensHttpsOnlyAndTheStoreSearchOpensNothing) {
    for (const char* url : {"", "market://search?q=pub:maker"}) {
        // A fresh permit for each try: a link that stays closed was then refused for its address,
        // not for want of a permit.
        libGate::grant();
        // The empty entry stands for the home page, the one address here that may open.
        libSNS::openLink(*url ? url : libSNS::homePageUrl());
    }
    libGate::grant();
    libSNS::openWenzo();
    EXPECT_EQ(opened, (std::vector<std::string>{libSNS::homePageUrl()}));
}

TEST_F(Links, EveryWayOutNeedsAGrownUpsPermitAndEachPermitOpensOneWay) {
    auto share = &installFake<engine::services::Share, FakeShare>();
    Manager& manager = engine::GameObject::create("manager").addComponent<Manager>();
    libSNS::openLink(libSNS::homePageUrl());
    libSNS::shareMsg("words");
    libSNS::shareScshot(manager, "a picture");
    libSNS::shareImage(manager, "a card", "share/card.png");
    libSNS::openWenzo();
    // Gives a routine that was started in spite of the missing permit a frame in which to show
    // itself.
    engine::World::get().frame(1.0f / 60);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(share->shared.empty());
    EXPECT_EQ(log.count(LogLevel::Warning, "libGate: no grown-up has opened the way out; " +
                                               libSNS::homePageUrl() + " stays closed"),
              1);
    // One line each for the message, the screenshot and the picture.
    EXPECT_EQ(
        log.count(LogLevel::Warning, "libGate: no grown-up has opened the way out; a share stays closed"), 3);

    // One permit, two tries: the first uses it up, so only one address is recorded.
    libGate::grant();
    libSNS::openLink(libSNS::homePageUrl());
    libSNS::openLink(libSNS::homePageUrl());
    EXPECT_EQ(opened.size(), 1u);
    libGate::grant();
    // Takes back a permit that was granted but not yet used, so the share after it stays closed.
    libGate::revoke(); // the question was answered no
    libSNS::shareMsg("words");
    EXPECT_TRUE(share->shared.empty());
}

// The user data and assets folders in a temporary folder, a manager to run the
// routines, a fake share, and a screenshot taker that writes its file after
// `delay` frames (never when negative).
class Sharing : public GameProcessFixture {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it has to be a writable copy and not a
        // string literal.
        char tmpl[] = "/tmp/libsns_test_XXXXXX";
        dir = mkdtemp(tmpl);
        engine::paths::setUserData((dir / "data").string());
        engine::paths::setAssets((dir / "assets").string());
        // The taker's file is written straight into this folder, and an output stream does not
        // create missing folders.
        fs::create_directories(dir / "data");
        share = &installFake<engine::services::Share, FakeShare>();
        manager = &engine::GameObject::create("manager").addComponent<Manager>();
        // Only notes the path; frame() writes the file later, which lets a test choose how long
        // the picture takes.
        engine::ui::setScreenshotTaker([this](const std::string& path) { requested.push_back(path); });
    }
    void TearDown() override {
        resetProcess(); // the objects may still write into the folder
        fs::remove_all(dir);
    }
    // One frame; the taker writes the requested file when its frame has come.
    void frame() {
        // Counts down and fires once. With a delay of 3 the first three calls lower it to 0, the
        // fourth writes and leaves -1, and from then on the first check stops it.
        if (delay >= 0 && delay-- == 0)
            for (const std::string& p : requested)
                std::ofstream(p, std::ios::binary) << "new";
        // Runs after the write, so a waiting routine can find the file in the same frame.
        engine::World::get().frame(1.0f / 60);
        ++frames;
    }
    // A missing file reads as an empty string, so comparing the content also proves that the file
    // is there.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return s;
    }
    fs::path capture() const { return dir / "data" / libSNS::CAPTURE_FILE; }

    fs::path dir;
    FakeShare* share = nullptr;
    Manager* manager = nullptr;
    std::vector<std::string> requested;
    int delay = -1;
    int frames = 0;
    LogCapture log;
};

TEST_F(Sharing, TheCaptureDeletesTheOldPictureAndEndsWhenTheNewOneIsThere) {
    std::ofstream(capture(), std::ios::binary) << "old";
    delay = 3;
    int calls = 0;
    libSNS::Capture(*manager, libSNS::CAPTURE_FILE, [&] { ++calls; });
    EXPECT_FALSE(fs::exists(capture())); // the stale file cannot end the wait early
    // The request is made inside Capture() itself, before any frame, and with the full path in the
    // user data folder.
    EXPECT_EQ(requested, (std::vector<std::string>{capture().string()}));
    // The frame limit turns a capture that never ends into a failed check instead of a test that
    // hangs.
    while (calls == 0 && frames < 200)
        frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frames, 4); // written before the fourth frame, seen in it
    EXPECT_EQ(read(capture()), "new");
    EXPECT_EQ(log.count(LogLevel::Warning, libSNS::CAPTURE_WARNING), 0);
}

TEST_F(Sharing, TheCaptureWaitsTwoSecondsOfGameTimeAtMostThenWarnsAndCallsBackAnyway) {
    std::ofstream(capture(), std::ios::binary) << "old";
    int calls = 0;
    libSNS::Capture(*manager, libSNS::CAPTURE_FILE, [&] { ++calls; });
    // The delay keeps its -1, so no picture is ever written and only the time limit can end the
    // wait.
    while (calls == 0 && frames < 400)
        frame();
    EXPECT_EQ(calls, 1);
    // The small tolerance allows for rounding when frame times of 1/60 s are added up.
    EXPECT_NEAR(frames, 120, 2); // 2 s at 60 frames a second
    EXPECT_EQ(log.count(LogLevel::Warning, libSNS::CAPTURE_WARNING), 1);
    EXPECT_FALSE(fs::exists(capture()));
}

TEST_F(Sharing, AScreenshotShareCarriesTheMessageTheAppLinkAndThePicturesPath) {
    delay = 0;
    libGate::grant();
    libSNS::shareScshot(*manager, "Look at my elevator");
    for (int i = 0; i < 5; ++i)
        frame();
    ASSERT_EQ(share->shared.size(), 1u);
    EXPECT_EQ(share->shared[0].text, "Look at my elevator");
    EXPECT_EQ(share->shared[0].link, libSNS::appLink(172));
    EXPECT_EQ(share->shared[0].image, capture().string());
    // The screenshot share used up the first permit.
    libGate::grant();
    libSNS::shareMsg("Just words");
    EXPECT_EQ(share->shared.back().text, "Just words");
    EXPECT_EQ(share->shared.back().image, "");
}

TEST_F(Sharing, AShippedPictureIsSharedFromACopyAndAPathOutOfTheAssetsIsRefused) {
    fs::create_directories(dir / "assets/share");
    std::ofstream(dir / "assets/share/card.png", std::ios::binary) << "card";
    const std::pair<const char*, const char*> shares[] = {
        {"A card", "share/card.png"}, {"Escape", "../data/secret.png"}, {"Missing", "share/none.png"}};
    for (auto [msg, path] : shares) {
        libGate::grant();
        libSNS::shareImage(*manager, msg, path);
    }
    // No frame was stepped: a shipped picture needs no capture, so all three shares are out when
    // the calls return.
    ASSERT_EQ(share->shared.size(), 3u);
    // The copy keeps the picture's relative path, here share/card.png, below the cache folder.
    EXPECT_EQ(share->shared[0].image, (dir / "data/cache/share/card.png").string());
    EXPECT_EQ(read(share->shared[0].image), "card");
    // Unlike a screenshot share, a shipped picture carries no app link.
    EXPECT_EQ(share->shared[0].link, "");
    EXPECT_EQ(share->shared[1].text, "Escape");
    EXPECT_EQ(share->shared[1].image, "");
    EXPECT_EQ(share->shared[2].image, "");
    // Neither the escaping path nor the missing one has a file behind it, and both shares go out
    // without a picture. This line is what shows that the first was refused for leaving the
    // folder.
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "libSNS: '../data/secret.png' leaves the assets folder; only the text is shared"),
              1);
}

} // namespace
