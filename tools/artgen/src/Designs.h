#pragma once
// The four designs of the button panel and display (A classic metal, B candy,
// C wood, D glowing) and the floor labels they all show.
#include <array>
#include <string>

#include "Palette.h"

namespace art {

enum class Design { metal, candy, wood, glow };

inline constexpr std::array<Design, 4> kDesigns = {Design::metal, Design::candy, Design::wood, Design::glow};

inline char letter(Design d) { return char('A' + int(d)); }

// Floor labels as the atlas names spell them, in sprite-name order, with the
// text each shows.
struct FloorLabel {
    const char* suffix;
    const char* text;
};
inline constexpr std::array<FloorLabel, 10> kFloorLabels = {{{"1", "1"},
                                                             {"2", "2"},
                                                             {"3", "3"},
                                                             {"4", "4"},
                                                             {"5", "5"},
                                                             {"6", "6"},
                                                             {"7", "7"},
                                                             {"B1", "B1"},
                                                             {"B2", "B2"},
                                                             {"R", "R"}}};

} // namespace art
