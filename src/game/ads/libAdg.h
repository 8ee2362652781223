#pragma once
// The persistent ad service: consent, the banner at the bottom of the title and the
// interstitial before a ride, for a child-directed audience, over the ads SDK
// service of the platform. On the desktop there is no ad network: nothing loads,
// the retries run, and the start button never waits.
#include <functional>

#include "game/toolkit/libSingle.h"

class libAdg : public libSingle<libAdg> {
public:
    const char* typeName() const override { return "libAdg"; }

    /// The banner wanted on screen (true) or hidden (false).
    void admobBanner(bool pic);
    /// Shows the interstitial if one is ready: act(true) once it has ended. Without
    /// one, act(false) at once and false.
    bool admobInter(std::function<void(bool)> act);
};

/// Creates the ad service on the first visit of the title.
struct libAdg_First {
    static bool _first_init;
    /// Creates the service on the first call; whether it already existed.
    static bool init();
    static void _chk_setup() { init(); }
};
