/*
 * Drives the Ads service with three backends: a scripted fake, the desktop one, and one that
 * answers twice. Requests go through Ads::get(), and their answers and ad events reach the
 * callbacks from the service's pump during a frame, so tests call frames() before they look at
 * results. Between them the tests cover when answers arrive, what becomes of events for ads that
 * are gone, and how repeated answers are reduced to one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/services/AdsBackends.h"
#include "engine/services/FakeAds.h"
#include "engine/services/Network.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/engine/services/SocketWatch.h"

namespace engine::services {
namespace {

class AdsTest : public ServiceFixture<Ads, FakeAds> {
protected:
    /// An interstitial asked for through the service and handed over by the next frame.
    static std::shared_ptr<InterstitialAd> loadedInterstitial() {
        // The callback shares ownership of this slot, so an answer later than the one frame below
        // would still have somewhere valid to write.
        auto got = std::make_shared<std::shared_ptr<InterstitialAd>>();
        Ads::get().loadInterstitial("unit-i", {},
                                    [got](std::shared_ptr<InterstitialAd> ad, const AdError&) { *got = ad; });
        frames(1);
        return *got;
    }
};

TEST_F(AdsTest, AnswersAndAdEventsArriveFromTheFramesPumpNeverInsideTheCall) {
    FakeAds& ads = fake();
    std::optional<AdError> updated;
    std::optional<bool> initialised;
    std::shared_ptr<InterstitialAd> inter;
    Ads::get().requestConsentInfoUpdate({}, [&](const AdError& e) { updated = e; });
    Ads::get().initialize([&](const std::optional<InitializationStatus>& s) { initialised = s.has_value(); });
    Ads::get().loadInterstitial("unit-i", {},
                                [&](std::shared_ptr<InterstitialAd> ad, const AdError&) { inter = ad; });
    auto banner = Ads::get().createBannerView("unit-b", AdSize::Banner, AdPosition::Bottom);
    int bannerLoaded = 0;
    banner->onAdLoaded = [&] { ++bannerLoaded; };
    banner->loadAd({});
    // The fake may have its answers ready, but no frame has run, so no callback may have been
    // called.
    EXPECT_FALSE(updated || initialised || inter || bannerLoaded);
    frames(1);
    // Two layers: the outer optional says that an answer came, the inner one holds an error if
    // there was one.
    EXPECT_TRUE(updated && !*updated) << "answered without an error";
    EXPECT_EQ(initialised, std::optional<bool>(true));
    ASSERT_TRUE(inter);
    EXPECT_EQ(inter->unitId(), "unit-i");
    EXPECT_EQ(bannerLoaded, 1);
    EXPECT_TRUE(banner->visible());

    int closed = 0;
    inter->onAdClosed = [&] { ++closed; };
    inter->show();
    frames(1);
    EXPECT_TRUE(ads.adOnScreen());
    // Called between frames, so the close event has to wait for the next pump.
    ads.closeAd();
    EXPECT_EQ(closed, 0);
    frames(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsTest, TheDesktopNeedsNoConsentInitialisesAndFillsNothingWithoutOpeningASocket) {
    Ads::install(makeDesktopAds());
    // The counter covers the whole program, so the test compares it with its value at this point
    // instead of with zero.
    const int socketsBefore = g_socketsOpened;
    Ads& ads = Ads::get();
    EXPECT_EQ(ads.consentStatus(), ConsentStatus::NotRequired);
    std::optional<AdError> updated, form;
    std::optional<bool> initialised;
    ads.requestConsentInfoUpdate({}, [&](const AdError& e) { updated = e; });
    ads.loadAndShowConsentFormIfRequired([&](const AdError& e) { form = e; });
    ads.initialize([&](const std::optional<InitializationStatus>& s) { initialised = s.has_value(); });
    std::optional<std::string> interError, bannerError;
    bool gotAd = false;
    ads.loadInterstitial("unit-i", {}, [&](std::shared_ptr<InterstitialAd> ad, const AdError& e) {
        gotAd = ad != nullptr;
        interError = e;
    });
    auto banner = ads.createBannerView("unit-b", AdSize::Banner, AdPosition::Bottom);
    banner->onAdFailedToLoad = [&](const std::string& e) { bannerError = e; };
    banner->loadAd({});
    frames(1);
    EXPECT_TRUE(updated && !*updated) << "answered without an error";
    EXPECT_TRUE(form && !*form) << "answered without an error";
    EXPECT_EQ(initialised, std::optional<bool>(true));
    EXPECT_FALSE(gotAd);
    // A missing fill arrives as an error text beside a null ad, so the caller still hears back.
    EXPECT_EQ(interError, std::optional<std::string>("no fill"));
    EXPECT_EQ(bannerError, std::optional<std::string>("no fill"));
    EXPECT_FALSE(banner->visible());
    EXPECT_EQ(g_socketsOpened, socketsBefore);
}

TEST_F(AdsTest, EventsOfADroppedBannerOrADestroyedInterstitialNeverArrive) {
    FakeAds& ads = fake();
    const std::shared_ptr<InterstitialAd> inter = loadedInterstitial();
    ASSERT_TRUE(inter);
    int events = 0;
    inter->onAdClosed = [&] { ++events; };
    inter->show();
    // No frame runs between closing and destroy(), so the close event is still waiting when the ad
    // is destroyed and must be dropped.
    ads.closeAd();
    inter->destroy();
    auto banner = Ads::get().createBannerView("unit-b", AdSize::Banner, AdPosition::Bottom);
    banner->onAdLoaded = [&] { ++events; };
    banner->loadAd({});
    // Dropping the last owner with a load under way must keep its answer from reaching the
    // callback, which belonged to the banner.
    banner.reset();
    frames(2);
    EXPECT_EQ(events, 0);
}

TEST_F(AdsTest, AnInterstitialShownASecondTimeFailsToShowInsteadOfHangingItsCaller) {
    FakeAds& ads = fake();
    const std::shared_ptr<InterstitialAd> inter = loadedInterstitial();
    ASSERT_TRUE(inter);
    std::optional<std::string> failure;
    inter->onAdFailedToShow = [&](const std::string& e) { failure = e; };
    inter->show();
    // Spent as soon as show() is called, before any frame has run.
    EXPECT_FALSE(inter->canShowAd());
    inter->show();
    frames(1);
    EXPECT_TRUE(failure.has_value());
    // The second show() is turned down by the service itself: the backend saw one, and the caller
    // gets onAdFailedToShow.
    EXPECT_EQ(ads.count("interstitial show"), 1);
}

// A backend that reports everything twice, as a faulty SDK bridge might.
class Stutter final : public Ads {
public:
    const char* backendName() const override { return "stutter"; }
    ConsentStatus consentStatus() const override { return ConsentStatus::Unknown; }

protected:
    // The comma runs both calls in order, inside the request itself: first a success, then an
    // error that contradicts it.
    void updateConsent(const ConsentRequestParameters&, Answer a) override { a(std::nullopt), a("again"); }
    void showConsentForm(Answer a) override { a(std::nullopt), a(std::nullopt); }
    void start(InitAnswer a) override { a(std::nullopt), a(InitializationStatus{}); }
    // The first answer has no error and carries "one" as response info; the second reports the
    // error "two".
    void fetch(AdKind, const std::string&, FetchAnswer a) override { a(std::nullopt, "one"), a("two", ""); }
    void present(const InterstitialAd&, Answer a) override { a(std::nullopt), a("failed too"); }
};

TEST_F(AdsTest, EveryCompletionAndEveryShowEndsExactlyOnceEvenWhenTheBackendRepeatsItself) {
    Ads::install(std::make_unique<Stutter>());
    Ads& ads = Ads::get();
    int heard = 0;
    ads.requestConsentInfoUpdate({}, [&](const AdError&) { ++heard; });
    ads.loadAndShowConsentFormIfRequired([&](const AdError&) { ++heard; });
    ads.initialize([&](const std::optional<InitializationStatus>&) { ++heard; });
    std::shared_ptr<InterstitialAd> inter;
    ads.loadInterstitial("unit-i", {}, [&](std::shared_ptr<InterstitialAd> ad, const AdError&) {
        ++heard;
        inter = ad;
    });
    frames(2);
    // Four requests, eight answers from the backend, one callback for each request.
    EXPECT_EQ(heard, 4);
    ASSERT_TRUE(inter);
    // The first answer counts; the later error doesn't replace the ad.
    EXPECT_EQ(inter->responseInfo(), "one");
    int ended = 0;
    inter->onAdClosed = [&] { ++ended; };
    inter->onAdFailedToShow = [&](const std::string&) { ++ended; };
    inter->show();
    frames(2);
    // Both handlers add to one counter, so closing followed by a failure would give 2.
    EXPECT_EQ(ended, 1);
}

TEST_F(AdsTest, TheFakeAnswersForTheReachabilityCheckWhileItLives) {
    FakeAds& ads = fake();
    ads.online = false;
    EXPECT_FALSE(internetReachable());
    ads.online = true;
    EXPECT_TRUE(internetReachable());
    int probed = 0;
    Ads::install(nullptr); // the fake goes, and its probe with it
    // Counts the call and then returns false; the comma yields its right-hand value.
    setReachabilityProbe([&] { return ++probed, false; });
    EXPECT_FALSE(internetReachable());
    EXPECT_EQ(probed, 1);
    // The probe refers to the local probed, so it must be removed before the test returns.
    setReachabilityProbe(nullptr);
}

} // namespace
} // namespace engine::services
