#pragma once
// The persistent ad service: consent, the banner at the bottom of the title and the
// interstitial before a ride, for a child-directed audience (rating G), over the ads
// SDK service of the platform. On the desktop there is no ad network: nothing
// loads, the retries run, and the start button never waits.
//
// Rules: everything happens on the main thread (SDK answers come from its pump,
// retries are real-time delayed calls); a failed banner load retries every 15 s,
// a failed interstitial load after 60 s, and while the internet is unreachable
// both keep waiting another round instead of asking.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/Ads.h"
#include "game/toolkit/libSingle.h"

class libAdg : public libSingle<libAdg> {
public:
    /// Seconds of real time before a failed load is tried again.
    static constexpr float BANNER_RETRY_SEC = 15.0f;
    static constexpr float INTER_RETRY_SEC = 60.0f;

    std::shared_ptr<engine::services::BannerView> admob_banner_view;
    bool admob_banner_load = false;
    /// The banner is wanted on screen, remembered even while no view exists.
    bool admob_banner_pic = true;
    /// Nothing: initialisation not started (or failed); false: started; true: done.
    std::optional<bool> _isInitialized;
    std::shared_ptr<engine::services::InterstitialAd> admob_inter;
    /// The current interstitial was used or failed; the next request discards it.
    bool is_close_interstitial = false;
    bool inter_pic = false;
    std::function<void(bool)> inter_end_act;

    const char* typeName() const override { return "libAdg"; }
    void awake() override;

    /// Consent obtained, or not required.
    static bool consent_CanRequestAds();

    /// The banner wanted on screen (true) or hidden (false).
    void admobBanner(bool pic);
    /// Shows the interstitial if one is ready: act(true) once it has ended. Without
    /// one, act(false) at once and false.
    bool admobInter(std::function<void(bool)> act);
    bool admobLoadOk() const { return admob_banner_load; }
    bool picInter() const { return inter_pic; }

    /// Starts the SDK once (again only after an initialisation that failed).
    void admobInit();
    /// Updates the consent information and shows the form if needed; onComplete
    /// hears an error text, or nothing.
    void GatherConsent(std::function<void(const std::optional<std::string>&)> onComplete);
    void RequestBanner();
    void RequestInterstitial();
    /// The shown interstitial ended (closed or failed to show): release the waiting
    /// caller and load the next one.
    void HandleOnAdClosed();
    void _waitBannerConnect();
    void _waitInterConnect();
    static engine::services::AdRequest nowAdreq() { return {}; }

private:
    /// An interstitial load is on its way: a second request would start a second
    /// chain of retries beside it.
    bool inter_loading_ = false;
    engine::Ref<libAdg> self() { return engine::Ref<libAdg>(*this); }
};

/// Creates the ad service on the first visit of the title.
struct libAdg_First {
    /// The service has been created (in this world).
    static bool _first_init;
    /// Creates the service on the first call; whether it already existed.
    static bool init();
    static void _chk_setup() { init(); }
};
