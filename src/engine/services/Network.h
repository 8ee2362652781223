#pragma once
// Whether the internet may be reachable, as the platform can tell without asking
// any server. Tests replace the probe so that "offline" can be scripted without
// touching the machine's network.
#include <functional>

namespace engine::services {

/// True when a network interface other than loopback is up (or what the probe in
/// place says).
bool internetReachable();

/// Puts `probe` in place of the interface check; null puts the check back.
void setReachabilityProbe(std::function<bool()> probe);

} // namespace engine::services
