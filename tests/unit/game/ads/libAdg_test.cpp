/*
 * Drives the ad service against a fake ad backend, frame by frame, and judges it by the calls the
 * backend recorded, the lines logged and the answers its callers heard. A test sets the fake's
 * fields first and creates the service afterwards, because creation already reads the stored
 * consent and may start the SDK. Backend answers arrive in later frames, so most checks follow a
 * few stepped frames. Tests that loop over cases restart everything by hand between cases, and the
 * captured log, which survives such a restart, is cleared there too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/services/FakeAds.h"
#include "game/ads/libAdg.h"
#include "game/frame/gmInfo.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/frame/GameProcessFixture.h"
#include "unit/game/toolkit/LogCapture.h"

using engine::LogLevel;
using engine::services::ConsentStatus;
using engine::services::FakeAds;

namespace {

// The fake and the log are shared by the helpers and the tests. A restart replaces the fake, so
// its fields have to be set again for each case.
class AdgTest : public FrameStepping<GameProcessFixture> {
protected:
    void SetUp() override {
        ads = &installFake<engine::services::Ads, FakeAds>();
        // The load and retry messages that the tests count are logged at Debug level.
        engine::log::setDebugEnabled(true);
    }
    // Also the toy's restart inside a test: the objects and the ad backend go, the log stays.
    void TearDown() override {
        // The world goes before the backend, so the service object is gone by the time its backend
        // is uninstalled.
        engine::World::reset();
        engine::services::Ads::install(nullptr);
    }
    /// Steps frames for `s` seconds of real time.
    static void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
    /// Creates the service and lets the consent, the start and the first loads run.
    libAdg& create() {
        // init() answers false on the call that makes the service and true when it is already
        // there, so this helper fits once per world.
        EXPECT_FALSE(libAdg_First::init());
        frames(5);
        libAdg* adg = libAdg::Instance();
        EXPECT_NE(adg, nullptr);
        return *adg;
    }
    // The recorded call goes on with the ad's id, so the text to count stops just before it.
    int bannerLoads() const { return ads->count("banner load "); }
    int interLoads() const { return ads->count("interstitial load "); }
    /// What the caller of admobInter heard, in order.
    std::function<void(bool)> recordInto(std::vector<bool>& heard) {
        // The callback keeps a reference: the vector has to outlive each frame in which the
        // service may still answer.
        return [&heard](bool shown) { heard.push_back(shown); };
    }

    FakeAds* ads = nullptr;
    LogCapture log;
};

TEST_F(AdgTest, AFirstLaunchShowsTheConsentFormAndStartsTheAdsOnceConsentIsGiven) {
    // Nothing is stored at first, the update finds that consent is required, and the form then
    // obtains it: Unknown, Required, Obtained.
    ads->status = ConsentStatus::Unknown;
    ads->updateTo = ConsentStatus::Required;
    ads->formTo = ConsentStatus::Obtained;
    libAdg& adg = create();
    const std::vector<std::string> expected = {
        "options pause-on-background=true main-thread-events=true",
        "consent update under-age=true",
        "consent form",
        "initialize",
        "configuration rating=G child-directed=true",
        "interstitial load " + gmInfo::admob_inter_id(),
        "banner create " + gmInfo::admob_banner_id() + " bottom standard",
        "banner load " + gmInfo::admob_banner_id(),
    };
    // The whole list is compared, so an extra call or a changed order fails as well. The consent
    // steps have to come before "initialize", and the first ad requests after the configuration.
    EXPECT_EQ(ads->calls, expected);
    EXPECT_EQ(log.count(LogLevel::Info, "Consent information updated."), 1);
    EXPECT_EQ(adg._isInitialized, std::optional<bool>(true));
    EXPECT_TRUE(adg.admobLoadOk());
    EXPECT_TRUE(adg.admob_banner_view->visible());
    EXPECT_TRUE(adg.admob_inter);
    EXPECT_EQ(log.count(LogLevel::Info, "Interstitial ad loaded with response : fake response 1"), 1);
    EXPECT_EQ(log.count(LogLevel::Debug, "admob request banner"), 1);
    EXPECT_EQ(log.count(LogLevel::Debug, "admob banner| HandleAdLoaded event received"), 1);
    EXPECT_EQ(adg.gameObject().name(), "libAdg");
}

TEST_F(AdgTest, StoredConsentStartsTheSdkAtCreationBeforeTheConsentUpdateAnswers) {
    ads->status = ConsentStatus::Obtained;
    ads->updateTo = ConsentStatus::Obtained;
    EXPECT_FALSE(libAdg_First::init());
    // No frame has run yet: these five calls were all made inside init(). The SDK start is second
    // and the consent update last.
    ASSERT_EQ(ads->calls.size(), 5u);
    EXPECT_EQ(ads->calls[1], "initialize");
    EXPECT_EQ(ads->calls[4], "consent update under-age=true");
    frames(3);
    // The update confirms the consent already stored, which must neither start the SDK a second
    // time nor open the form.
    EXPECT_EQ(ads->count("initialize"), 1);
    EXPECT_EQ(ads->count("consent form"), 0);
    EXPECT_TRUE(libAdg_First::init());
}

// Each case breaks the consent path at another point. An update error alone does not decide the
// outcome: with consent stored from before, the ads start all the same.
TEST_F(AdgTest, WithoutConsentTheAdsDoNotStartForThisRun) {
    struct Case {
        const char* what;
        ConsentStatus stored;
        engine::services::AdError updateError;
        engine::services::AdError formError;
        ConsentStatus formTo;
        bool starts;
    };
    const Case cases[] = {
        {"update error", ConsentStatus::Unknown, "offline", std::nullopt, ConsentStatus::Obtained, false},
        {"update error, consent stored", ConsentStatus::Obtained, "offline", std::nullopt,
         ConsentStatus::Obtained, true},
        {"form error", ConsentStatus::Unknown, std::nullopt, "form broke", ConsentStatus::Obtained, false},
        {"form closed without consent", ConsentStatus::Unknown, std::nullopt, std::nullopt,
         ConsentStatus::Required, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the toy for the next case; without it the service of the case before would
        // still exist and create() would fail its first check.
        TearDown();
        SetUp();
        log.lines.clear();
        ads->status = c.stored;
        ads->updateError = c.updateError;
        ads->formError = c.formError;
        ads->formTo = c.formTo;
        libAdg& adg = create();
        // An extra second leaves room for a late start, so a count of zero means none came.
        seconds(1);
        EXPECT_EQ(ads->count("initialize"), c.starts ? 1 : 0);
        EXPECT_EQ(interLoads(), c.starts ? 1 : 0);
        EXPECT_EQ(adg._isInitialized.has_value(), c.starts);
        EXPECT_EQ(log.count(LogLevel::Info, "Consent information updated."), c.updateError ? 0 : 1);
        std::vector<bool> heard;
        adg.admobInter(recordInto(heard));
        // With the ads started an interstitial may be showing, and its caller is answered only
        // when it ends. Without a start the answer false has to be there at once.
        if (!c.starts) {
            EXPECT_EQ(heard, std::vector<bool>{false});
        }
    }
}

TEST_F(AdgTest, StartWithoutAReadyInterstitialCallsBackFalseAtOnce) {
    struct Case {
        const char* what;
        bool loaded;
        bool online;
    };
    for (const Case c : {Case{"still loading", false, true}, Case{"offline", true, false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        log.lines.clear();
        ads->status = ConsentStatus::NotRequired;
        // Held loads leave the first request unanswered, which gives the "still loading" case.
        ads->holdLoads = !c.loaded;
        libAdg& adg = create();
        // The connection drops only after create(), so in the "offline" case the interstitial was
        // loaded while online and is refused all the same.
        ads->online = c.online;
        std::vector<bool> heard;
        EXPECT_FALSE(adg.admobInter(recordInto(heard)));
        EXPECT_EQ(heard, std::vector<bool>{false});
        EXPECT_FALSE(adg.picInter());
        EXPECT_EQ(ads->count("interstitial show"), 0);
        EXPECT_FALSE(adg.admobInter(nullptr)); // no caller to tell: fine too
    }
}

TEST_F(AdgTest, ABannerHiddenBeforeItExistsIsNotCreatedWhenTheSdkComesUp) {
    ads->status = ConsentStatus::NotRequired;
    // The start of the SDK stays unanswered until release(), which leaves time to hide a banner
    // that does not exist yet.
    ads->holdInit = true;
    libAdg& adg = create();
    adg.admobBanner(false); // the child went on to the elevator
    ads->release();
    frames(2);
    EXPECT_EQ(adg._isInitialized, std::optional<bool>(true));
    EXPECT_FALSE(adg.admob_banner_view);
    EXPECT_EQ(ads->count("banner create"), 0);

    // The earlier hide only put the banner off: asking for it again creates it now, with the SDK
    // already up.
    adg.admobBanner(true); // back on the title
    frames(2);
    ASSERT_TRUE(adg.admob_banner_view);
    EXPECT_TRUE(adg.admob_banner_view->visible());
}

TEST_F(AdgTest, ReturningToTheTitleShowsTheSameBannerWithoutANewRequest) {
    ads->status = ConsentStatus::NotRequired;
    libAdg& adg = create();
    ASSERT_TRUE(adg.admob_banner_view);
    // Kept to compare later: the banner shown on return has to be this very object, not a new one
    // that looks the same.
    const auto view = adg.admob_banner_view;
    adg.admobBanner(false);
    EXPECT_FALSE(view->visible());
    EXPECT_FALSE(adg.admob_banner_pic);
    EXPECT_TRUE(libAdg_First::init());
    adg.admobBanner(true);
    frames(2);
    EXPECT_EQ(adg.admob_banner_view, view);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(ads->count("banner create"), 1);
    EXPECT_EQ(bannerLoads(), 1);
}

// True tells the caller that an accepted show is over, whether the ad was seen or not. False is
// kept for a show that never began.
TEST_F(AdgTest, AnInterstitialClosedOrFailingToShowReleasesTheCallerWithTrueAndLoadsTheNext) {
    for (const bool failsToShow : {false, true}) {
        SCOPED_TRACE(failsToShow ? "fails to show" : "closed by the user");
        TearDown();
        SetUp();
        log.lines.clear();
        ads->status = ConsentStatus::NotRequired;
        if (failsToShow) ads->showError = "the activity went away";
        libAdg& adg = create();
        ASSERT_TRUE(adg.admob_inter);
        std::vector<bool> heard;
        EXPECT_TRUE(adg.admobInter(recordInto(heard)));
        // The show was accepted, but the caller has to wait: an answer now would let the game go
        // on under the ad.
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(adg.picInter());
        frames(2);
        if (!failsToShow) {
            EXPECT_TRUE(heard.empty()); // the ad is on screen
            ads->closeAd();
        }
        // The end of the ad reaches the service through a frame, not inside closeAd().
        frames(1);
        EXPECT_EQ(heard, std::vector<bool>{true});
        EXPECT_FALSE(adg.picInter());
        EXPECT_EQ(ads->count("interstitial destroy"), 1);
        // One load from creation and one for the next ad, requested as soon as the used one is
        // destroyed.
        EXPECT_EQ(interLoads(), 2);
        frames(1);
        ASSERT_TRUE(adg.admob_inter);
        EXPECT_TRUE(adg.admob_inter->canShowAd());
        // The new ad's arrival must not call the old caller a second time.
        EXPECT_EQ(heard.size(), 1u);
    }
}

TEST_F(AdgTest, AFailedBannerRetriesEvery15RealSecondsAndWaitsWhileOffline) {
    ads->status = ConsentStatus::NotRequired;
    ads->bannerFill = false;
    engine::Time::setTimeScale(0); // a paused game does not stop the retries
    libAdg& adg = create();
    EXPECT_EQ(bannerLoads(), 1);
    // Just short of the 15 s wait, even with the frames create() has already run; the 0.4 s that
    // follow carry the clock past it.
    seconds(14.8f);
    EXPECT_EQ(bannerLoads(), 1);
    seconds(0.4f);
    EXPECT_EQ(bannerLoads(), 2);
    EXPECT_EQ(log.count(LogLevel::Debug, "admob_banner_re_loadAd"), 1);
    EXPECT_EQ(log.count(LogLevel::Debug, "Banner view failed to load an ad with error : no fill"), 2);

    ads->online = false;
    seconds(45); // three rounds offline: no request
    EXPECT_EQ(bannerLoads(), 2);
    ads->online = true;
    ads->bannerFill = true;
    // The offline rounds kept the timer going, so one more round is enough to notice the
    // connection and ask again.
    seconds(15);
    EXPECT_EQ(bannerLoads(), 3);
    EXPECT_TRUE(adg.admobLoadOk());
    seconds(30); // loaded: no more retries
    EXPECT_EQ(bannerLoads(), 3);
}

TEST_F(AdgTest, AFailedInterstitialRetriesAfter60RealSecondsAndWaitsWhileOffline) {
    ads->status = ConsentStatus::NotRequired;
    ads->interFill = false;
    engine::Time::setTimeScale(0);
    libAdg& adg = create();
    EXPECT_EQ(interLoads(), 1);
    EXPECT_EQ(log.count(LogLevel::Debug, "admob_inter| OnAdFailedToLoad: no fill"), 1);
    EXPECT_EQ(log.count(LogLevel::Debug, "admob_inter__waitInterConnect"), 1);
    seconds(59.8f);
    EXPECT_EQ(interLoads(), 1);
    // Goes offline at 59.8 s, just before the first wait ends, so the retry due at 60 s finds no
    // connection.
    ads->online = false;
    seconds(0.4f);
    EXPECT_EQ(interLoads(), 1);
    seconds(120);
    EXPECT_EQ(interLoads(), 1);
    // One line when the first load failed, then one for each wait that ended offline, at about 60,
    // 120 and 180 s: four in all, with no request among them.
    EXPECT_EQ(log.count(LogLevel::Debug, "admob_inter__waitInterConnect"), 4);
    ads->online = true;
    ads->interFill = true;
    seconds(60);
    EXPECT_EQ(interLoads(), 2);
    EXPECT_TRUE(adg.admob_inter);
    EXPECT_EQ(log.count(LogLevel::Info, "Interstitial ad loaded with response : fake response 2"), 1);
}

TEST_F(AdgTest, AnSdkThatFailsToInitialiseShowsNoBannerAndKeepsOneInterstitialLoadAtATime) {
    ads->status = ConsentStatus::NotRequired;
    ads->initOk = false;
    ads->holdLoads = true;
    ads->interFill = false;
    libAdg& adg = create();
    // Stored consent starts the SDK at creation, the consent step tries again after
    // that failed; the first interstitial load is still out.
    EXPECT_EQ(ads->count("initialize"), 2);
    EXPECT_EQ(interLoads(), 1);
    // A failed start leaves the value empty rather than false.
    EXPECT_FALSE(adg._isInitialized.has_value());
    EXPECT_FALSE(adg.admob_banner_view);
    // Lets the held load go; with no fill it fails now, and so does the retry, without being held.
    ads->holdLoads = false;
    ads->release();
    frames(1);
    seconds(61);
    EXPECT_EQ(interLoads(), 2); // one retry chain, not two
    // One line for the released load and one for the retry about 60 s later. A second chain would
    // add both lines and requests.
    EXPECT_EQ(log.count(LogLevel::Debug, "admob_inter__waitInterConnect"), 2);
}

TEST_F(AdgTest, AResetWorldForgetsTheServiceSoTheNextTitleMakesANewOne) {
    ads->status = ConsentStatus::NotRequired;
    create();
    EXPECT_TRUE(libAdg_First::_first_init);
    // The flag is static and would outlive the service object; left true, it would make the next
    // init() believe that a service exists.
    engine::World::reset();
    EXPECT_FALSE(libAdg_First::_first_init);
    EXPECT_FALSE(libAdg_First::init());
    EXPECT_NE(libAdg::Instance(), nullptr);
    EXPECT_FALSE(log.any(LogLevel::Error));
}

} // namespace
