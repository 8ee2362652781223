#include "InterfaceSounds.h"

#include "Synth.h"

namespace audiogen {

namespace {

// Interface sounds sit a little under the voices; the touch sound, heard on
// every tap, a little under the rest.
constexpr double kLoudness = -20.0;
constexpr double kTouchLoudness = -24.0;

const Timbre kSoftBlip = {{1.0, 1.0, 0.07}, {2.0, 0.25, 0.03}, {3.0, 0.06, 0.015}};
const Timbre kBubble = {{1.0, 1.0, 0.035}, {2.0, 0.15, 0.015}};
const Timbre kTinkle = {{1.0, 1.0, 0.11}, {2.76, 0.22, 0.035}};

/// Two blips in a row: rising says "yes", falling says "back".
Samples twoNotes(double first, double second) {
    Samples s;
    addTone(s, 0.0, {.freq = first, .timbre = kSoftBlip, .length = 0.12});
    addTone(s, 0.075, {.freq = second, .timbre = kSoftBlip, .length = 0.22});
    return s;
}

Samples pop() {
    Samples s;
    addTone(s, 0.0, {.freq = 620.0, .endFreq = 980.0, .glide = 0.035, .timbre = kSoftBlip, .length = 0.16});
    return s;
}

Samples bubble() {
    Samples s;
    addTone(s, 0.0, {.freq = 1300.0, .endFreq = 2000.0, .glide = 0.025, .timbre = kBubble, .attack = 0.002});
    return s;
}

Samples sparkle() {
    Samples s;
    const double notes[] = {1567.98, 1975.53, 2349.32, 2637.02, 3135.96};
    for (int i = 0; i < 5; ++i) {
        addTone(s, 0.045 * i, {.freq = notes[i], .timbre = kTinkle, .gain = 1.0 - 0.12 * i});
    }
    return s;
}

} // namespace

Clips interfaceSounds() {
    return {
        {"SE/se_ui_ok1", twoNotes(880.00, 1318.51), kLoudness},
        {"SE/se_ui_ok2", pop(), kLoudness},
        {"SE/se_ui_touch", bubble(), kTouchLoudness},
        {"SE/se_ui_back", twoNotes(987.77, 659.26), kLoudness},
        {"SE/se_ui_effect", sparkle(), kLoudness},
    };
}

} // namespace audiogen
