#include "engine/services/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <utility>

namespace engine::services {
namespace {

std::function<bool()>& probe() {
    static std::function<bool()> p;
    return p;
}

bool interfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

} // namespace

bool internetReachable() { return probe() ? probe()() : interfaceUp(); }

void setReachabilityProbe(std::function<bool()> p) { probe() = std::move(p); }

} // namespace engine::services
