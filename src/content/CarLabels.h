#pragma once
// How the sprite names spell the floors and directions, in FLOOR and EV_MOVE order.
#include <array>
#include <string>

#include "game/toolkit/paramValue.h"

namespace content::car {

inline constexpr std::array<const char*, paramValue::FLOOR::max> kFloorLabels = {"B2", "B1", "1", "2", "3",
                                                                                 "4",  "5",  "6", "7", "R"};
inline constexpr std::array<const char*, 3> kArrowLabels = {"Down", "Stop", "Up"};

} // namespace content::car
