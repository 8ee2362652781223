#include "Chimes.h"

#include <algorithm>

#include "Synth.h"

namespace audiogen {

namespace {

constexpr double kLoudness = -20.0;

struct ChimeDesign {
    char letter;
    Timbre timbre;
    double attack;
    std::vector<double> rising; ///< Hz, in the order heard going up
    double spacing;             ///< seconds between note onsets
    double detune;              ///< ratio of a second voice for shimmer; 0 for none
    double echoDelay;           ///< seconds; 0 for no echo
    bool knock;                 ///< a mallet click on every note
};

// a: classic metal — a struck bar with the inharmonic overtones of a bell, ding-dong.
// b: candy — a bright marimba running quickly up four notes.
// c: wooden — a mellow wooden bar with a knock, "ton-ton-toon".
// d: glowing — soft glass, two long notes with a shimmer and an echo.
const ChimeDesign kDesigns[] = {
    {'a',
     {{1.0, 1.0, 0.5}, {2.76, 0.35, 0.25}, {5.40, 0.15, 0.1}, {8.93, 0.06, 0.05}},
     0.002,
     {523.25, 783.99},
     0.55,
     0.0,
     0.0,
     false},
    {'b',
     {{1.0, 1.0, 0.35}, {3.93, 0.30, 0.07}, {9.20, 0.07, 0.02}},
     0.002,
     {783.99, 987.77, 1174.66, 1567.98},
     0.13,
     0.0,
     0.0,
     false},
    {'c',
     {{1.0, 1.0, 0.28}, {3.01, 0.18, 0.05}, {6.20, 0.05, 0.015}},
     0.001,
     {659.26, 659.26, 880.00},
     0.19,
     0.0,
     0.0,
     true},
    {'d',
     {{1.0, 1.0, 0.6}, {2.0, 0.22, 0.35}, {3.0, 0.07, 0.18}},
     0.02,
     {880.00, 1318.51},
     0.6,
     1.004,
     0.16,
     false},
};

/// The click of a mallet on wood: a few milliseconds of low-passed noise.
void addKnock(Samples& s, double at) {
    Noise noise(0x5eed + static_cast<std::uint32_t>(at * 1000));
    OnePole tone(2500.0);
    const std::size_t first = toSamples(at);
    const std::size_t count = toSamples(0.012);
    if (s.size() < first + count) s.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        s[first + i] += 0.5f * tone.lowPass(noise.next()) * float(count - i) / float(count);
    }
}

Samples play(const ChimeDesign& d, const std::vector<double>& notes) {
    Samples s;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = d.spacing * double(i);
        addTone(s, at, {.freq = notes[i], .timbre = d.timbre, .attack = d.attack});
        if (d.detune > 0)
            addTone(s, at,
                    {.freq = notes[i] * d.detune, .timbre = d.timbre, .gain = 0.5, .attack = d.attack});
        if (d.knock) addKnock(s, at);
    }
    if (d.echoDelay > 0) {
        const Samples dry = s;
        mixInto(s, dry, toSamples(d.echoDelay), 0.35);
        mixInto(s, dry, toSamples(2 * d.echoDelay), 0.12);
    }
    return s;
}

} // namespace

Clips chimes() {
    Clips clips;
    for (const ChimeDesign& d : kDesigns) {
        std::vector<double> falling = d.rising;
        std::reverse(falling.begin(), falling.end());
        const std::string base = std::string("SE/se_chime_") + d.letter;
        clips.push_back({base + "_up", play(d, d.rising), kLoudness});
        clips.push_back({base + "_down", play(d, falling), kLoudness});
    }
    return clips;
}

} // namespace audiogen
