/*
 * Turns a backend's reports into user callbacks that run from pump(). A request wraps its callback
 * with deferred() and hands the wrapper to a backend virtual; when the backend calls it, the
 * callback goes into answers_, and pump() polls the backend and then runs that queue. Options and
 * the request configuration owe no answer and go straight to the backend. Ad events hold only weak
 * pointers, so a pending load or show keeps no ad alive.
 */
#include "engine/services/Ads.h"

#include <utility>

#include "engine/services/AdsBackends.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {
namespace {

using Slot = ServiceSlot<Ads>;

} // namespace

Ads::~Ads() = default;

Ads& Ads::get() { return Slot::get(makeDesktopAds); }

void Ads::install(std::unique_ptr<Ads> backend) { Slot::install(std::move(backend)); }

void Ads::ensurePump() { Slot::pumpEachFrame(); }

// The flag is shared because copies of a std::function would otherwise each carry their own: a
// backend that calls two copies still posts one answer. Arguments are captured by value, since the
// backend's references may be gone when the pump runs.
template <class... Args, class F> std::function<void(const Args&...)> Ads::deferred(F user) {
    auto spent = std::make_shared<bool>(false);
    return [this, spent, user = std::move(user)](const Args&... args) {
        if (std::exchange(*spent, true)) return;
        post([user, args...] { user(args...); });
    };
}

void Ads::requestConsentInfoUpdate(const ConsentRequestParameters& params, Done done) {
    ensurePump();
    updateConsent(params, deferred<AdError>([done = std::move(done)](const AdError& e) {
                      if (done) done(e);
                  }));
}

void Ads::loadAndShowConsentFormIfRequired(Done done) {
    ensurePump();
    showConsentForm(deferred<AdError>([done = std::move(done)](const AdError& e) {
        if (done) done(e);
    }));
}

void Ads::setOptions(const SdkOptions& options) { applyOptions(options); }

void Ads::initialize(InitDone done) {
    ensurePump();
    start(deferred<std::optional<InitializationStatus>>(
        [done = std::move(done)](const std::optional<InitializationStatus>& status) {
            if (done) done(status);
        }));
}

void Ads::setRequestConfiguration(const RequestConfiguration& config) { applyConfiguration(config); }

std::shared_ptr<BannerView> Ads::createBannerView(const std::string& unitId, AdSize size,
                                                  AdPosition position) {
    // Shared ownership is needed: loadBanner takes weak_from_this(), which is empty for a view no
    // shared_ptr holds, and its events would then be dropped.
    auto view = std::make_shared<BannerView>(unitId, size, position);
    bannerCreated(*view);
    return view;
}

void Ads::loadBanner(BannerView& view) {
    ensurePump();
    // The view is held by its user, not by us: a view dropped meanwhile hears nothing.
    std::weak_ptr<BannerView> weak = view.weak_from_this();
    fetch(AdKind::Banner, view.unitId(),
          deferred<AdError, std::string>([weak](const AdError& error, const std::string&) {
              std::shared_ptr<BannerView> v = weak.lock();
              if (!v) return;
              if (error) {
                  if (v->onAdFailedToLoad) v->onAdFailedToLoad(*error);
                  return;
              }
              // Set before the handler runs, so loaded() is already true inside onAdLoaded.
              v->loaded_ = true;
              if (v->onAdLoaded) v->onAdLoaded();
          }));
}

void Ads::loadInterstitial(const std::string& unitId, const AdRequest&, InterstitialDone done) {
    ensurePump();
    fetch(AdKind::Interstitial, unitId,
          deferred<AdError, std::string>(
              [unitId, done = std::move(done)](const AdError& error, const std::string& response) {
                  if (!done) return;
                  if (error)
                      done(nullptr, error);
                  else
                      done(std::make_shared<InterstitialAd>(unitId, response), std::nullopt);
              }));
}

void Ads::showInterstitial(InterstitialAd& ad) {
    ensurePump();
    std::weak_ptr<InterstitialAd> weak = ad.weak_from_this();
    auto report = deferred<AdError>([weak](const AdError& error) {
        std::shared_ptr<InterstitialAd> a = weak.lock();
        if (!a || a->destroyed_) return;
        if (error) {
            if (a->onAdFailedToShow) a->onAdFailedToShow(*error);
        } else if (a->onAdClosed) {
            a->onAdClosed();
        }
    });
    // A refusal takes the same path as a backend's report, so onAdFailedToShow runs from the pump
    // and not inside show().
    if (!ad.canShowAd())
        return report(std::string(ad.destroyed_ ? "the ad was destroyed" : "the ad was already shown"));
    // Marked before the backend is asked: a second show() while the ad is still open is refused.
    ad.shown_ = true;
    present(ad, std::move(report));
}

void Ads::pump() {
    // Polling first lets a report made in poll() reach its user in the same pump.
    poll();
    // An answer may ask again; what it asks is answered at the next pump.
    for (std::function<void()>& answer : std::exchange(answers_, {}))
        answer();
}

void BannerView::loadAd(const AdRequest&) { Ads::get().loadBanner(*this); }

void BannerView::show() {
    hidden_ = false;
    Ads::get().bannerVisibility(*this, true);
}

void BannerView::hide() {
    hidden_ = true;
    Ads::get().bannerVisibility(*this, false);
}

void InterstitialAd::show() { Ads::get().showInterstitial(*this); }

void InterstitialAd::destroy() {
    // A repeated call does nothing, so the backend hears of an ad's end once.
    if (std::exchange(destroyed_, true)) return;
    Ads::get().destroyed(*this);
}

} // namespace engine::services
