// The ads on the desktop, in a whole run: the title asks for its banner and the
// interstitial, nothing loads (there is no ad network here), and start goes on to
// the elevator without waiting for an ad.
#include <algorithm>
#include <cctype>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

bool adRelated(std::string msg) {
    std::transform(msg.begin(), msg.end(), msg.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"adg", "admob", "ads", "banner", "interstitial", "consent"})
        if (msg.find(word) != std::string::npos) return true;
    return false;
}

TEST(AdsFlow, TheTitleAsksForItsAdsFindsNoneAndStartGoesToTheElevatorAtOnce) {
    const ToyRun run =
        e2e::runToy(e2e::runFolder(), {"at 3.0 tap @btn_start"}, "--start-scene SceneTitle --seconds 7");
    ASSERT_EQ(run.exitCode, 0);

    EXPECT_TRUE(run.logTime("Consent information updated."));
    EXPECT_TRUE(run.logTime("admob request banner"));
    EXPECT_TRUE(run.logTime("ads (desktop): banner "));
    EXPECT_TRUE(run.logTime("ads (desktop): interstitial "));
    EXPECT_TRUE(run.logTime("Banner view failed to load an ad with error : no fill"));
    EXPECT_TRUE(run.logTime("admob_inter| OnAdFailedToLoad: no fill"));
    EXPECT_FALSE(run.logTime("Interstitial ad loaded with response"));

    // Start: the title's press animation, then at once the change of scene, which
    // takes its cover animation and its one-second hold.
    const std::vector<Json> inputs = run.events("input");
    const std::optional<double> tap =
        inputs.empty() ? std::nullopt : std::optional<double>(inputs.front()["t"].get<double>());
    const auto load = run.sceneTime("load", "SceneElevator");
    ASSERT_TRUE(tap && load);
    EXPECT_GT(*load, *tap);
    EXPECT_LT(*load, *tap + 2.0) << "start waited for an ad";
    EXPECT_TRUE(run.sceneTime("activate", "SceneElevator"));

    for (const Json& l : run.events("log")) {
        const std::string level = l["level"].get<std::string>();
        if (level == "error" || level == "warning") {
            EXPECT_FALSE(adRelated(l["msg"].get<std::string>())) << l["msg"].get<std::string>();
        }
    }
}

} // namespace
