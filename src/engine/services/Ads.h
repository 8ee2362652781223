#pragma once
// The ads SDK with its consent module, behind one interface: consent status and
// update, the consent form, SDK options and initialisation, the request
// configuration, a banner view and interstitial ads.
//
// Rules every backend keeps, on the main thread:
// - Answers and ad events never arrive inside the call that asked; they are
//   delivered by pump(), which the frame runs once in its scheduled phase, so a
//   caller may ask again or drop its ads from inside an answer.
// - Every completion runs exactly once (an error text, or nothing).
// - Events of an interstitial that was destroyed, or of a banner view nobody holds
//   any more, are dropped.
// Backends: the desktop one (AdsBackends.h: no ad network, every load "no fill");
// the fake of the tests scripts every answer (FakeAds.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class MaxAdContentRating { G, PG, T, MA };
enum class AdSize { Banner }; // the SDK's standard banner, 320 x 50
enum class AdPosition { Top, Bottom };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};
struct SdkOptions {
    bool pauseAppOnBackground = false;
    bool raiseAdEventsOnMainThread = false; // every backend here delivers there anyway
};
struct RequestConfiguration {
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::MA;
    bool tagForChildDirectedTreatment = false;
};
/// A new plain ad request: no keywords, no extras.
struct AdRequest {};
struct InitializationStatus {
    std::string description;
};

/// An error text, or nothing.
using AdError = std::optional<std::string>;

class Ads;

/// A banner view; a loaded banner is visible unless hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : unit_(std::move(unitId)), size_(size), position_(position) {}

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& error)> onAdFailedToLoad;

    /// Loads an ad into the view; the loaded or load-failed event follows from a pump.
    void loadAd(const AdRequest& request);
    void show();
    void hide();

    const std::string& unitId() const { return unit_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool hidden() const { return hidden_; }
    /// On screen: an ad has loaded and the view is not hidden.
    bool visible() const { return loaded_ && !hidden_; }

private:
    friend class Ads;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false, hidden_ = false;
};

/// A loaded interstitial ad.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(std::string unitId, std::string responseInfo)
        : unit_(std::move(unitId)), response_(std::move(responseInfo)) {}

    /// The user closed the ad.
    std::function<void()> onAdClosed;
    std::function<void(const std::string& error)> onAdFailedToShow;

    /// Not yet shown and not destroyed.
    bool canShowAd() const { return !shown_ && !destroyed_; }
    /// Shows the ad; closed or failed-to-show follows from a pump (failed-to-show at
    /// once when it cannot be shown).
    void show();
    /// Releases the ad; no event of it arrives afterwards.
    void destroy();
    const std::string& unitId() const { return unit_; }
    /// What the ad network said about the ad, for the log.
    const std::string& responseInfo() const { return response_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class Ads;
    std::string unit_, response_;
    bool shown_ = false, destroyed_ = false;
};

class Ads {
public:
    using Done = std::function<void(const AdError& error)>;
    using InitDone = std::function<void(const std::optional<InitializationStatus>& status)>;
    /// The ad, or null and the error.
    using InterstitialDone = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError& error)>;

    virtual ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    /// The backend in use; the desktop one until another is installed.
    static Ads& get();
    /// Replaces the backend in use (null: the desktop one); answers the old one still
    /// owed are dropped.
    static void install(std::unique_ptr<Ads> backend);

    virtual const char* backendName() const = 0;

    // ---- consent ----
    /// The stored consent status (answered at once).
    virtual ConsentStatus consentStatus() const = 0;
    void requestConsentInfoUpdate(const ConsentRequestParameters& params, Done done);
    /// Shows the consent form when the status needs one; `done` when it has closed
    /// or was not needed.
    void loadAndShowConsentFormIfRequired(Done done);

    // ---- the SDK ----
    void setOptions(const SdkOptions& options);
    /// `done` hears the status, or nothing when initialisation failed.
    void initialize(InitDone done);
    /// Applies to every later request.
    void setRequestConfiguration(const RequestConfiguration& config);

    // ---- ads ----
    std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size, AdPosition position);
    void loadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialDone done);

    /// Main thread, once a frame: the backend's reports, then the answers and events.
    void pump();

protected:
    Ads() = default;
    /// A report a backend owes: call it once, now or from a later poll(); the user's
    /// callback follows from the pump.
    using Answer = std::function<void(const AdError& error)>;
    using InitAnswer = std::function<void(const std::optional<InitializationStatus>& status)>;
    /// The ad's response information on success.
    using FetchAnswer = std::function<void(const AdError& error, const std::string& responseInfo)>;
    enum class AdKind { Banner, Interstitial };

    // ---- what a backend does; main thread only ----
    virtual void updateConsent(const ConsentRequestParameters& params, Answer answer) = 0;
    virtual void showConsentForm(Answer answer) = 0;
    virtual void applyOptions(const SdkOptions&) {}
    virtual void applyConfiguration(const RequestConfiguration&) {}
    virtual void start(InitAnswer answer) = 0;
    virtual void bannerCreated(const BannerView&) {}
    virtual void bannerVisibility(const BannerView&, bool shown) { (void)shown; }
    /// Loads an ad of that kind and unit under the current configuration.
    virtual void fetch(AdKind kind, const std::string& unitId, FetchAnswer answer) = 0;
    /// Shows the interstitial: nothing = the user closed it, an error = it failed to show.
    virtual void present(const InterstitialAd& ad, Answer answer) = 0;
    virtual void destroyed(const InterstitialAd&) {}
    /// Once a frame before the answers are delivered.
    virtual void poll() {}

private:
    friend class BannerView;
    friend class InterstitialAd;
    void post(std::function<void()> answer) { answers_.push_back(std::move(answer)); }
    /// Wraps a user callback into the report a backend calls: the first call posts
    /// the callback to the pump, later calls are ignored.
    template <class... Args, class F> std::function<void(const Args&...)> deferred(F user);
    void loadBanner(BannerView& view);
    void showInterstitial(InterstitialAd& ad);
    static void ensurePump();

    std::vector<std::function<void()>> answers_;
};

} // namespace engine::services
