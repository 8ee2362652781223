// The desktop's guess at being online: a network interface other than loopback is
// up and running.
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/services/Network.h"

namespace engine::services {

bool platformOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

} // namespace engine::services
