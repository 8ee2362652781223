#pragma once
// The game's global constants, and the ad unit identifiers, which are configuration:
// ELEVATOR_ADMOB_BANNER_ID and ELEVATOR_ADMOB_INTER_ID in the environment, else the
// ads SDK's public test units. An identifier not in the SDK's unit-id form
// ("ca-app-pub-" + 16 digits + "/" + 10 digits) is logged and the test unit used.
#include <string>

struct gmInfo {
    /// The design (reference) screen in canvas units: 960 x 640, aspect 1.5.
    static constexpr int GM_MUSTER_WIDTH = 960;
    /// See GM_MUSTER_WIDTH.
    static constexpr int GM_MUSTER_HEIGHT = 640;
    /// GM_MUSTER_WIDTH / GM_MUSTER_HEIGHT.
    static constexpr float GM_MUSTER_ASPECT = 1.5f;
    /// The app's number in the maker's app-information link.
    static constexpr int APP_NO = 172;
    /// The banner sits at the top (true) or the bottom (false).
    static constexpr bool ADMOB_POS_U = false;

    /// The ads SDK's public test units, used unless the environment names others.
    static constexpr const char* TEST_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
    /// See TEST_BANNER_ID (the interstitial's).
    static constexpr const char* TEST_INTER_ID = "ca-app-pub-3940256099942544/1033173712";

    /// The banner's unit, read from the environment once, at the first call.
    static const std::string& admob_banner_id();
    /// The interstitial's unit, read from the environment once, at the first call.
    static const std::string& admob_inter_id();

    /// Whether id has the SDK's unit-id form.
    static bool isAdUnitId(const std::string& id);
    /// The identifier configured under the environment variable, or the fallback.
    static std::string adUnitFromEnvironment(const char* variable, const char* fallback);
};
