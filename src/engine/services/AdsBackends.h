#pragma once
// The ads backends this program ships; the desktop one is always in use here
// (there is no ads SDK for the desktop), the fake only in tests (FakeAds.h).
#include <memory>

#include "engine/services/Ads.h"

namespace engine::services {

/// No ad network: nothing leaves the machine. Consent is not required, the SDK
/// initialises, and every load reports "no fill", so a user's retries run and
/// nothing ever waits for an ad.
std::unique_ptr<Ads> makeDesktopAds();

} // namespace engine::services
