#pragma once
// An ads SDK for tests, scripted from outside: the stored consent and what the
// update and the form make of it, whether initialisation completes, whether loads
// fill, whether answers wait until released, how a shown interstitial ends, and
// whether the internet is reachable (while it lives, it stands in for the
// platform's reachability check). It records what its users asked for, in order
// ("consent update under-age=false", "banner load UNIT", "interstitial show").
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Ads.h"

namespace engine::services {

class FakeAds final : public Ads {
public:
    FakeAds();
    ~FakeAds() override;

    /// The stored consent status.
    ConsentStatus status = ConsentStatus::Unknown;
    /// The consent update fails with this text; otherwise the status becomes updateTo.
    AdError updateError;
    ConsentStatus updateTo = ConsentStatus::Required;
    /// The form (shown only while the status is Required) fails with this text;
    /// otherwise the status becomes formTo.
    AdError formError;
    ConsentStatus formTo = ConsentStatus::Obtained;
    /// Initialisation completes with a status (true) or with nothing (false).
    bool initOk = true;
    /// Loads fill (true) or fail with "no fill".
    bool bannerFill = true, interFill = true;
    /// While set, initialisation or loads stay unanswered until release().
    bool holdInit = false, holdLoads = false;
    /// A shown interstitial fails to show with this text; otherwise it stays on
    /// screen until closeAd().
    AdError showError;
    /// What the reachability check says.
    bool online = true;
    std::vector<std::string> calls;

    /// Answers what was held, as scripted now.
    void release();
    /// The user closes the interstitial on screen.
    void closeAd();
    bool adOnScreen() const { return static_cast<bool>(onScreen_); }
    /// How many recorded calls begin with `prefix`.
    int count(const std::string& prefix) const;

    const char* backendName() const override { return "fake"; }
    ConsentStatus consentStatus() const override { return status; }

protected:
    void updateConsent(const ConsentRequestParameters& params, Answer answer) override;
    void showConsentForm(Answer answer) override;
    void applyOptions(const SdkOptions& options) override;
    void applyConfiguration(const RequestConfiguration& config) override;
    void start(InitAnswer answer) override;
    void bannerCreated(const BannerView& view) override;
    void bannerVisibility(const BannerView& view, bool shown) override;
    void fetch(AdKind kind, const std::string& unitId, FetchAnswer answer) override;
    void present(const InterstitialAd& ad, Answer answer) override;
    void destroyed(const InterstitialAd& ad) override;

private:
    void answerFetch(AdKind kind, const FetchAnswer& answer);

    std::vector<InitAnswer> heldInit_;
    std::vector<std::pair<AdKind, FetchAnswer>> heldLoads_;
    Answer onScreen_;
    int responses_ = 0;
};

} // namespace engine::services
