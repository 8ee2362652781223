// Placeholder until the ad service lands: no service, no ads.
#include "game/ads/libAdg.h"

bool libAdg_First::_first_init = false;

bool libAdg_First::init() {
    const bool existed = _first_init;
    _first_init = true;
    return existed;
}

void libAdg::admobBanner(bool) {}

bool libAdg::admobInter(std::function<void(bool)> act) {
    if (act) act(false);
    return false;
}
