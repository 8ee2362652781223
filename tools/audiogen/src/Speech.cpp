/*
 * Turns an utterance into a clip: espeak-ng's WAV output is parsed, brought to kRate by doubling a
 * 22050 Hz voice, then cleaned up.
 */
#include "Speech.h"

#include <stdexcept>

#include "Process.h"
#include "Resample.h"
#include "Wav.h"

namespace audiogen {

namespace {

// A little slower than espeak-ng's 175 words a minute: the listeners are small.
constexpr const char* kWordsPerMinute = "140";
constexpr double kTrimDb = 40.0;

} // namespace

Samples speak(const Utterance& u) {
    Pcm pcm = parseWav(runProgram({"espeak-ng", "-v", u.voice, "-s", kWordsPerMinute, "--stdout", u.text}));
    if (pcm.rate * 2 == kRate) {
        pcm.samples = upsampleTwice(pcm.samples);
    } else if (pcm.rate != kRate) {
        throw std::runtime_error("espeak-ng spoke at " + std::to_string(pcm.rate) + " Hz");
    }
    // trimSilence measures against the peak, so the offset goes first; the fades come last to land
    // on the final ends.
    removeDc(pcm.samples);
    trimSilence(pcm.samples, kTrimDb);
    fadeEdges(pcm.samples, 0.002, 0.010);
    if (peak(pcm.samples) == 0.0f) throw std::runtime_error("espeak-ng said nothing for \"" + u.text + "\"");
    return pcm.samples;
}

} // namespace audiogen
