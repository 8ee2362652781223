#pragma once
// Whether the internet may be reachable, as the platform can tell without asking
// any server. Tests replace the probe so that "offline" can be scripted without
// touching the machine's network.
#include <functional>

namespace engine::services {

/// The platform's answer (platformOnline), or what the probe in place says.
bool internetReachable();

/// The platform's own answer, without the probe: an interface up on the desktop
/// (NetworkInterfaces.cpp), navigator.onLine in a browser (NetworkWeb.cpp).
bool platformOnline();

/// Puts `probe` in place of the platform's answer; null puts it back.
void setReachabilityProbe(std::function<bool()> probe);

} // namespace engine::services
