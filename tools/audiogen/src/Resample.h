#pragma once
#include "Signal.h"

namespace audiogen {

/// Doubles the sample rate (espeak-ng's 22.05 kHz to our 44.1 kHz): every input
/// sample is kept and a windowed-sinc value is put between each pair.
Samples upsampleTwice(const Samples& in);

} // namespace audiogen
