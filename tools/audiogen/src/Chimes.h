#pragma once
#include "Clip.h"

namespace audiogen {

/// The arrival chimes se_chime_{a,b,c,d}_{up,down}: one instrument per door
/// design; going up the melody rises, going down the same notes fall.
Clips chimes();

} // namespace audiogen
