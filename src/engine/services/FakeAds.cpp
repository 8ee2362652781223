/*
 * Plays the ads backend from public fields: a request is noted in calls, then answered at once
 * from the fields' current values or kept for later. Held initialisations and loads wait for
 * release(), a shown interstitial for closeAd(). Consent lives in status, which an update or a
 * form changes only when it succeeds. What was held is answered by the script as it stands at
 * release, not as it stood at the request.
 */
#include "engine/services/FakeAds.h"

#include <utility>

#include "engine/services/Network.h"

namespace engine::services {
namespace {

const char* word(bool b) { return b ? "true" : "false"; }

const char* ratingName(MaxAdContentRating r) {
    // The enum's numeric value is the index, so it must lie in 0 to 3 and this order must match
    // the enum's.
    static const char* const names[] = {"G", "PG", "T", "MA"};
    return names[static_cast<int>(r)];
}

} // namespace

FakeAds::FakeAds() {
    // The probe reads online at each check, so a change to the field counts at once.
    setReachabilityProbe([this] { return online; });
}

// The probe holds this; left in place, it would read a destroyed object.
FakeAds::~FakeAds() { setReachabilityProbe(nullptr); }

int FakeAds::count(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 can match only at the start: "banner" counts "banner load X" but not
    // "consent form". An empty prefix counts every call.
    for (const std::string& c : calls)
        n += c.rfind(prefix, 0) == 0;
    return n;
}

void FakeAds::updateConsent(const ConsentRequestParameters& params, Answer answer) {
    calls.push_back(std::string("consent update under-age=") + word(params.tagForUnderAgeOfConsent));
    if (updateError) return answer(updateError);
    status = updateTo;
    answer(std::nullopt);
}

void FakeAds::showConsentForm(Answer answer) {
    // Answered as a success and not recorded, so calls lists a form only when consent was
    // Required.
    if (status != ConsentStatus::Required) return answer(std::nullopt);
    calls.push_back("consent form");
    if (formError) return answer(formError);
    status = formTo;
    answer(std::nullopt);
}

void FakeAds::applyOptions(const SdkOptions& o) {
    calls.push_back(std::string("options pause-on-background=") + word(o.pauseAppOnBackground) +
                    " main-thread-events=" + word(o.raiseAdEventsOnMainThread));
}

void FakeAds::applyConfiguration(const RequestConfiguration& c) {
    calls.push_back(std::string("configuration rating=") + ratingName(c.maxAdContentRating) +
                    " child-directed=" + word(c.tagForChildDirectedTreatment));
}

void FakeAds::start(InitAnswer answer) {
    calls.push_back("initialize");
    if (holdInit) return heldInit_.push_back(std::move(answer));
    answer(initOk ? std::optional<InitializationStatus>(InitializationStatus{"fake ready"}) : std::nullopt);
}

void FakeAds::bannerCreated(const BannerView& view) {
    calls.push_back("banner create " + view.unitId() +
                    (view.position() == AdPosition::Bottom ? " bottom" : " top") +
                    (view.size() == AdSize::Banner ? " standard" : " other"));
}

void FakeAds::bannerVisibility(const BannerView&, bool shown) {
    calls.push_back(shown ? "banner show" : "banner hide");
}

void FakeAds::fetch(AdKind kind, const std::string& unitId, FetchAnswer answer) {
    calls.push_back((kind == AdKind::Banner ? "banner load " : "interstitial load ") + unitId);
    if (holdLoads)
        heldLoads_.emplace_back(kind, std::move(answer));
    else
        answerFetch(kind, answer);
}

void FakeAds::answerFetch(AdKind kind, const FetchAnswer& answer) {
    // Only fills take a number: fill, no fill, fill gives "fake response 1", "no fill", "fake
    // response 2".
    if (kind == AdKind::Banner ? bannerFill : interFill)
        answer(std::nullopt, "fake response " + std::to_string(++responses_));
    else
        answer(std::string("no fill"), "");
}

void FakeAds::present(const InterstitialAd&, Answer answer) {
    calls.push_back("interstitial show");
    if (showError) return answer(showError);
    onScreen_ = std::move(answer);
}

void FakeAds::destroyed(const InterstitialAd&) { calls.push_back("interstitial destroy"); }

void FakeAds::release() {
    // Each list is emptied before its answers run, so an answer that asks again while holding is
    // on queues for the next release() instead of growing the vector being walked.
    for (InitAnswer& a : std::exchange(heldInit_, {}))
        a(initOk ? std::optional<InitializationStatus>(InitializationStatus{"fake ready"}) : std::nullopt);
    for (auto& [kind, a] : std::exchange(heldLoads_, {}))
        answerFetch(kind, a);
}

void FakeAds::closeAd() {
    // Cleared before the call, so the answer already sees adOnScreen() false and may present
    // another ad.
    if (Answer a = std::exchange(onScreen_, nullptr)) a(std::nullopt);
}

} // namespace engine::services
