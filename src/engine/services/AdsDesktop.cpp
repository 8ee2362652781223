// The ads backend of the desktop, where there is no ad network. It answers every
// question from here, opens no connection of any kind, and says on the debug log
// what a real network would have been asked.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AdsBackends.h"

namespace engine::services {
namespace {

class DesktopAds final : public Ads {
public:
    const char* backendName() const override { return "desktop"; }
    ConsentStatus consentStatus() const override { return ConsentStatus::NotRequired; }

protected:
    void updateConsent(const ConsentRequestParameters&, Answer answer) override { answer(std::nullopt); }
    void showConsentForm(Answer answer) override { answer(std::nullopt); }
    void start(InitAnswer answer) override { answer(InitializationStatus{"desktop: no ad network"}); }
    void fetch(AdKind kind, const std::string& unitId, FetchAnswer answer) override {
        log::debug(std::string("ads (desktop): ") + (kind == AdKind::Banner ? "banner " : "interstitial ") +
                   unitId + " not requested, there is no ad network here");
        answer(std::string(kNoFill), "");
    }
    // Nothing ever loads, so nothing can be shown; should it be asked anyway, the
    // ad failed to show rather than leave its caller waiting.
    void present(const InterstitialAd&, Answer answer) override { answer(std::string(kNoFill)); }

private:
    static constexpr const char* kNoFill = "no fill";
};

} // namespace

std::unique_ptr<Ads> makeDesktopAds() { return std::make_unique<DesktopAds>(); }

} // namespace engine::services
