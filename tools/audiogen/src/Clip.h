#pragma once
#include <string>
#include <vector>

#include "Signal.h"

namespace audiogen {

/// One clip to be written: where it goes under assets/Audio, its raw samples,
/// and the gated loudness it is mastered to.
struct Clip {
    std::string path; ///< "SE/se_ui_ok1": folder and clip name, no extension
    Samples samples;
    double loudnessDb;
    bool loop = false; ///< a loop is never trimmed or faded: its ends must meet
};
using Clips = std::vector<Clip>;

} // namespace audiogen
