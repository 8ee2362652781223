/*
 * Sends the reachability question to one program-wide probe if set, otherwise to platformOnline().
 */
#include "engine/services/Network.h"

#include <utility>

namespace engine::services {
namespace {

// Built on first use, so even a caller during static initialisation finds it ready.
std::function<bool()>& probe() {
    static std::function<bool()> p;
    return p;
}

} // namespace

bool internetReachable() { return probe() ? probe()() : platformOnline(); }

void setReachabilityProbe(std::function<bool()> p) { probe() = std::move(p); }

} // namespace engine::services
