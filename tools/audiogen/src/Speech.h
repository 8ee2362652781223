#pragma once
#include <string>

#include "Signal.h"

namespace audiogen {

/// What espeak-ng is asked to say: a voice ("ja+f4") and the text, in kana for
/// Japanese (espeak-ng reads kanji as Chinese), or between [[ ]] as its phonemes.
struct Utterance {
    std::string voice;
    std::string text;
};

/// The utterance spoken at kRate, without DC and trimmed so it starts at once.
Samples speak(const Utterance& u);

} // namespace audiogen
