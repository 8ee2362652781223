// The title's pieces that look pressable but lead nowhere (the greeting, the car's
// floor, open and close buttons) answer a tap with a sparkle where the finger
// landed and the touch sound; the plain wall and the doors stay quiet.
#include <cmath>

#include "ToyRun.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

const char* kSparkle = "Canvas/sparkle/efc_trans/t_efc";

struct Tap {
    const char* at; // a script position: @NAME or design units
    bool answers;
};

TEST(TitleTaps, TheGreetingAndTheCarsButtonsAnswerWithASparkleAndTheTouchSoundTheWallDoesNot) {
    const Tap taps[] = {
        {"@langobj_other", true}, {"@numN4", true},  {"@open", true},
        {"@close", true},         {"900 80", false}, // the wall above the panel
        {"370 220", false},                          // a door, above the start button
    };
    std::vector<std::string> script;
    int n = 0;
    for (const Tap& t : taps) {
        const double when = 0.5 + 0.4 * n++;
        script.push_back("at " + std::to_string(when) + " tap " + t.at);
        script.push_back("at " + std::to_string(when + 0.05) + " dump tap" + std::to_string(n));
    }
    const ToyRun run = e2e::runToy(e2e::runFolder(), script,
                                   "--start-scene SceneTitle --lang en --screen 960x640 --seconds 3.2");
    ASSERT_EQ(run.exitCode, 0);

    std::vector<Json> landed;
    for (const Json& i : run.events("input"))
        if (i["action"] == "down") landed.push_back(i);
    ASSERT_EQ(landed.size(), std::size(taps));

    int sparkles = 0;
    for (std::size_t k = 0; k < std::size(taps); ++k) {
        const double t = landed[k]["t"].get<double>();
        const double x = landed[k]["x"].get<double>(), y = landed[k]["y"].get<double>();
        int sounds = 0;
        for (const Json& s : run.events("sound"))
            sounds += s["action"] == "play" && s["clip"] == "se_ui_touch" &&
                      std::abs(s["t"].get<double>() - t) < 0.02;
        EXPECT_EQ(sounds, taps[k].answers ? 1 : 0) << taps[k].at;

        // Sparkles live 3 s: every answered tap so far still shows its own.
        int shown = 0;
        bool underFinger = false;
        for (const Json& l : run.events("dump"))
            if (l["label"] == "tap" + std::to_string(k + 1))
                for (const Json& o : l["objects"])
                    if (o["path"] == kSparkle && o["active"].get<bool>()) {
                        ++shown;
                        underFinger |= std::abs(o["world"][0].get<double>() - x) < 1 &&
                                       std::abs(o["world"][1].get<double>() - y) < 1;
                    }
        sparkles += taps[k].answers;
        EXPECT_EQ(shown, sparkles) << taps[k].at;
        EXPECT_EQ(underFinger, taps[k].answers) << taps[k].at;
    }
    EXPECT_EQ(run.sceneCount("load", "SceneElevator"), 0) << "nothing but an answer";
}

} // namespace
