/*
 * Takes the ads SDK from consent through start-up to a steady supply of ads, all on one component.
 * libAdg_First::init creates it, awake gathers consent, and admobInit starts the SDK, asks for the
 * first interstitial and, once initialisation has answered, brings up the banner if it is still
 * wanted. A load that fails schedules a timed retry, and a used interstitial asks for its
 * successor, so no caller has to keep the ads coming. SDK and timer callbacks hold a Ref to the
 * component and test it first, because the answer may come after the component is gone.
 */
#include "game/ads/libAdg.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frame/gmInfo.h"
#include "game/toolkit/libGame.h"

using engine::services::Ads;
using engine::services::ConsentStatus;

namespace {

// The service lives as long as the world that made it: when that world goes (a
// test resetting it), the next visit of the title makes a new one.
struct AdgCreated : engine::WorldExtension {
    explicit AdgCreated(engine::World&) {}
    ~AdgCreated() override { libAdg_First::_first_init = false; }
};

} // namespace

bool libAdg_First::_first_init = false;

bool libAdg_First::init() {
    if (_first_init) return true;
    // Ties the flag to the current world: the extension's destructor sets _first_init back to
    // false. Without it a new world would find the flag still true and get no service.
    engine::World::get().extension<AdgCreated>();
    // Set before the component is created, so a call to init from within that creation returns
    // true instead of making a second object.
    _first_init = true;
    engine::GameObject::create("libAdg").addComponent<libAdg>();
    return false;
}

void libAdg::awake() {
    // When singletonAwake refuses this object, nothing below runs, so it neither changes the SDK
    // options nor starts a consent round of its own.
    if (!singletonAwake()) return;
    gameObject().setName("libAdg");
    Ads::get().setOptions({.pauseAppOnBackground = true, .raiseAdEventsOnMainThread = true});
    // A consent status that already permits ads starts the SDK without waiting for the update. The
    // callback below may then call admobInit again, which returns at once unless the first start
    // has failed by then.
    if (consent_CanRequestAds()) admobInit();
    const engine::Ref<libAdg> me = self();
    GatherConsent([me](const std::optional<std::string>&) {
        // The error text is ignored on purpose of the rule here: the consent status alone decides,
        // so ads can start even after a failed update if the status permits them.
        if (me && consent_CanRequestAds()) me->admobInit();
    });
}

bool libAdg::consent_CanRequestAds() {
    const ConsentStatus s = Ads::get().consentStatus();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void libAdg::GatherConsent(std::function<void(const std::optional<std::string>&)> onComplete) {
    // Both SDK lambdas share one callback through this pointer, so the inner one can still call it
    // after the outer one has returned.
    auto done =
        std::make_shared<std::function<void(const std::optional<std::string>&)>>(std::move(onComplete));
    // The players are small children: under the age of consent wherever they are.
    Ads::get().requestConsentInfoUpdate(
        {.tagForUnderAgeOfConsent = true}, [done](const engine::services::AdError& error) {
            if (error) {
                if (*done) (*done)(error);
                return;
            }
            engine::log::info("Consent information updated.");
            // Permission already given skips the form and reports no error. Otherwise the form
            // step answers, and its error, empty on success, is handed on as it is.
            if (consent_CanRequestAds()) {
                if (*done) (*done)(std::nullopt);
                return;
            }
            Ads::get().loadAndShowConsentFormIfRequired([done](const engine::services::AdError& formError) {
                if (*done) (*done)(formError);
            });
        });
}

void libAdg::admobInit() {
    // Both false (started) and true (done) stop a second start; only the empty state lets one
    // through.
    if (_isInitialized.has_value()) return;
    _isInitialized = false;
    const engine::Ref<libAdg> me = self();
    Ads::get().initialize([me](const std::optional<engine::services::InitializationStatus>& status) {
        if (!me) return;
        if (status) {
            // Shown only if still wanted: the child may already be in the elevator.
            me->admobBanner(me->admob_banner_pic);
            me->_isInitialized = true;
        } else {
            // Back to empty, so a later admobInit call can try again; leaving it false would block
            // every later start.
            me->_isInitialized.reset();
        }
    });
    // Set ahead of RequestInterstitial, so the first interstitial is already requested under the
    // rating and the child-directed tag.
    Ads::get().setRequestConfiguration({.maxAdContentRating = engine::services::MaxAdContentRating::G,
                                        .tagForChildDirectedTreatment = true});
    RequestInterstitial();
}

// ---------------------------------------------------------------- banner

void libAdg::admobBanner(bool pic) {
    // The wish is stored first, because it may come before there is a view. For example,
    // admobBanner(false) during initialisation leaves the flag false; the SDK's answer then passes
    // false back in here and no banner is requested.
    admob_banner_pic = pic;
    if (admob_banner_view) {
        if (pic)
            admob_banner_view->show();
        else
            admob_banner_view->hide();
    } else if (pic) {
        RequestBanner();
    }
}

void libAdg::RequestBanner() {
    libGame::log("admob request banner");
    admob_banner_view = Ads::get().createBannerView(
        gmInfo::admob_banner_id(), engine::services::AdSize::Banner,
        gmInfo::ADMOB_POS_U ? engine::services::AdPosition::Top : engine::services::AdPosition::Bottom);
    const engine::Ref<libAdg> me = self();
    admob_banner_view->onAdLoaded = [me] {
        if (!me) return;
        me->admob_banner_load = true;
        libGame::log("admob banner| HandleAdLoaded event received");
    };
    admob_banner_view->onAdFailedToLoad = [me](const std::string& error) {
        if (!me) return;
        libGame::log("Banner view failed to load an ad with error : " + error);
        me->_waitBannerConnect();
    };
    // Loading starts only after both handlers are set, so an early answer cannot be missed.
    admob_banner_view->loadAd(nowAdreq());
}

// Waits one round and then reloads the existing view; a new failure leads back here through
// onAdFailedToLoad. Example: a load fails at 0 s, the network is down at 15 s and back at 30 s, so
// the next loadAd happens at 30 s.
void libAdg::_waitBannerConnect() {
    const engine::Ref<libAdg> me = self();
    libGame::waitAction(BANNER_RETRY_SEC, [me] {
        if (!me) return;
        if (!libGame::networkOk()) return me->_waitBannerConnect();
        if (!me->admob_banner_view) return;
        me->admob_banner_view->loadAd(nowAdreq());
        libGame::log("admob_banner_re_loadAd");
    });
}

// ---------------------------------------------------------------- interstitial

void libAdg::RequestInterstitial() {
    // A start tried again after a failed initialisation asks once more while the
    // first load may still be out.
    if (inter_loading_) return;
    // A used ad is given up here, just before its replacement is requested. One not marked as used
    // stays available until a successful load takes its place.
    if (is_close_interstitial && admob_inter) {
        admob_inter->destroy();
        admob_inter.reset();
    }
    const engine::Ref<libAdg> me = self();
    Ads::get().loadInterstitial(
        gmInfo::admob_inter_id(), nowAdreq(),
        [me](std::shared_ptr<engine::services::InterstitialAd> ad, const engine::services::AdError& error) {
            if (!me) return;
            // Cleared before the failure branch schedules a retry; were it still set,
            // RequestInterstitial would return early and the chain of retries would end.
            me->inter_loading_ = false;
            if (!ad) {
                libGame::log("admob_inter| OnAdFailedToLoad: " + error.value_or(""));
                me->is_close_interstitial = true;
                me->_waitInterConnect();
                me->inter_pic = false;
                // The exchange empties the member before the call, so the callback cannot run
                // twice and may itself store a new one.
                if (auto act = std::exchange(me->inter_end_act, nullptr)) act(false);
                return;
            }
            // The handlers capture the component and not the ad: an ad holding a shared_ptr to
            // itself would never be freed.
            ad->onAdClosed = [me] {
                if (me) me->HandleOnAdClosed();
            };
            // A failed show counts as an end too; otherwise the caller who was told true would
            // wait for ever.
            ad->onAdFailedToShow = [me](const std::string&) {
                if (me) me->HandleOnAdClosed();
            };
            engine::log::info("Interstitial ad loaded with response : " + ad->responseInfo());
            me->admob_inter = std::move(ad);
        });
    inter_loading_ = true;
    is_close_interstitial = false;
}

void libAdg::_waitInterConnect() {
    libGame::log("admob_inter__waitInterConnect");
    const engine::Ref<libAdg> me = self();
    libGame::waitAction(INTER_RETRY_SEC, [me] {
        if (!me) return;
        if (libGame::networkOk())
            me->RequestInterstitial();
        else
            me->_waitInterConnect();
    });
}

// A result of true means act is kept and runs later, when the ad ends. A result of false means
// act(false) has already run before the return, so the caller must not carry on a second time by
// itself.
bool libAdg::admobInter(std::function<void(bool)> act) {
    if (libGame::networkOk() && admob_inter) {
        inter_pic = false;
        if (admob_inter->canShowAd()) {
            // Stored before show(), so the closing handler finds it however soon it fires.
            inter_end_act = std::move(act);
            inter_pic = true;
            admob_inter->show();
            return true;
        }
    }
    if (act) act(false);
    return false;
}

void libAdg::HandleOnAdClosed() {
    if (auto act = std::exchange(inter_end_act, nullptr)) act(true);
    // Must be true before RequestInterstitial, which destroys the used ad only when this flag is
    // set.
    is_close_interstitial = true;
    inter_pic = false;
    RequestInterstitial();
}
