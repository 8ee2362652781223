#pragma once
// Whether the internet may be reachable, as the platform can tell without asking
// any server.

namespace engine::services {

/// True when a network interface other than loopback is up.
bool internetReachable();

} // namespace engine::services
