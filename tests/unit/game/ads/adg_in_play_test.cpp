// The ad service inside the launched toy: over the desktop backend, and hidden by
// the elevator's start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/services/AdsBackends.h"
#include "engine/services/FakeAds.h"
#include "engine/services/Network.h"
#include "game/ads/libAdg.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/engine/services/SocketWatch.h"
#include "unit/game/frame/LaunchedWorld.h"
#include "unit/game/toolkit/LogCapture.h"

using engine::LogLevel;

namespace {

// The ad backend, the reachability probe and the debug switch are set for the whole process, not
// for one world, so a test that changes them must have them put back.
class AdgInPlay : public LaunchedWorld {
protected:
    // The base teardown comes first, while the backend and the probe are still installed; only
    // then are they taken away.
    void TearDown() override {
        LaunchedWorld::TearDown();
        engine::services::Ads::install(nullptr);
        engine::services::setReachabilityProbe(nullptr);
        engine::log::setDebugEnabled(debugWas_);
    }
    // rfind with position 0 matches at the very start of a line or not at all, so text after the
    // prefix, such as an ad id, does not matter. The level is ignored.
    static int countStarting(const LogCapture& log, const std::string& prefix) {
        int n = 0;
        for (auto& [level, msg] : log.lines)
            n += msg.rfind(prefix, 0) == 0;
        return n;
    }
    LogCapture log;
    // Read when the fixture is constructed, before a test body turns debug logging on.
    bool debugWas_ = engine::log::debugEnabled();
};

TEST_F(AdgInPlay, OnTheDesktopEveryLoadFindsNoFillTheRetriesRunAndNothingLeavesTheMachine) {
    engine::services::Ads::install(engine::services::makeDesktopAds());
    // With the probe answering true no retry is held back as offline, so the counts below come
    // from the missing fill alone.
    engine::services::setReachabilityProbe([] { return true; });
    engine::log::setDebugEnabled(true);
    // The counter runs on across tests, so only the difference from this value counts.
    const int socketsBefore = g_socketsOpened;
    EXPECT_FALSE(libAdg_First::init());
    libAdg* adg = libAdg::Instance();
    ASSERT_NE(adg, nullptr);

    std::vector<bool> heard;
    frames(2);
    EXPECT_FALSE(adg->admobInter([&](bool shown) { heard.push_back(shown); }));
    EXPECT_EQ(heard, std::vector<bool>{false}); // the start button never waits

    // The condition never holds, so this runs to its limit. The second beyond 60 lets the banner's
    // fifth request and the interstitial's second one fall inside the wait.
    const float waited = until([] { return false; }, 61);
    EXPECT_GE(waited, 61.0f);
    EXPECT_EQ(adg->_isInitialized, std::optional<bool>(true));
    EXPECT_FALSE(adg->admobLoadOk());
    EXPECT_FALSE(adg->admob_inter);
    EXPECT_EQ(countStarting(log, "ads (desktop): banner "), 5);       // at 0, 15, 30, 45 and 60 s
    EXPECT_EQ(countStarting(log, "ads (desktop): interstitial "), 2); // at 0 and 60 s
    EXPECT_EQ(log.count(LogLevel::Debug, "Banner view failed to load an ad with error : no fill"), 5);
    EXPECT_EQ(log.count(LogLevel::Info, "Consent information updated."), 1);
    EXPECT_EQ(g_socketsOpened, socketsBefore);
    EXPECT_FALSE(log.any(LogLevel::Error));
    EXPECT_FALSE(log.any(LogLevel::Warning));
}

TEST_F(AdgInPlay, TheElevatorsStartHidesTheBannerAndKeepsItHidden) {
    auto& ads = installFake<engine::services::Ads, engine::services::FakeAds>();
    ads.status = engine::services::ConsentStatus::NotRequired;
    libAdg_First::init();
    frames(5);
    libAdg* adg = libAdg::Instance();
    ASSERT_TRUE(adg && adg->admob_banner_view);
    ASSERT_TRUE(adg->admob_banner_view->visible());

    engine::World::get().loadScene("SceneElevator");
    frames(2);
    // Both the wish for a banner and the view itself are checked: a wish left true could show the
    // banner again later.
    EXPECT_FALSE(adg->admob_banner_pic);
    EXPECT_FALSE(adg->admob_banner_view->visible());
    EXPECT_EQ(ads.count("banner create"), 1);
    EXPECT_EQ(libAdg::Instance(), adg); // the service survived the scene load
}

TEST_F(AdgInPlay, TheElevatorWithoutAnAdServiceLooksNoneUp) {
    engine::World::get().loadScene("SceneElevator");
    frames(2);
    EXPECT_EQ(log.count(LogLevel::Error, "libAdgis nothing"), 0);
    // Loading the elevator must not create the service by itself, so the flag is still false.
    EXPECT_FALSE(libAdg_First::_first_init);
}

} // namespace
