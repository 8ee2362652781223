#pragma once
#include "Clip.h"

namespace audiogen {

/// The travelling car: the hum BGM/se_elevator_loop, a loop that repeats without
/// a seam, and SE/se_ev_move, the thump and spin-up as a trip starts.
Clips machineSounds();

} // namespace audiogen
