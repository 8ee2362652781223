#pragma once
#include "Clip.h"

namespace audiogen {

/// se_ui_ok1, se_ui_ok2, se_ui_touch, se_ui_back, se_ui_effect: short blips and
/// a sparkle that answer a finger at once.
Clips interfaceSounds();

} // namespace audiogen
