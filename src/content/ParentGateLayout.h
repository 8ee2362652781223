#pragma once
// Where the parents' gate's pieces sit, in canvas units (centred, y up): a board
// over the dimmed title, its heading and task at the top, the digits tapped so far
// with OK beside them, and the keypad in two rows of five below. Keys are 100 units
// across and 20 apart, so a grown-up's finger finds the one it means.
#include <array>

#include "engine/core/Math.h"

namespace content::gate {

constexpr engine::Vec2 kBoard{720, 540};
constexpr float kBoardRim = 26;
constexpr engine::Vec2 kDimSize{2400, 1600};
constexpr engine::Color kDim{0.10f, 0.09f, 0.16f, 0.55f};
constexpr engine::Color kBoardTint{1.0f, 0.97f, 0.90f, 1};
constexpr engine::Color kInk{0.16f, 0.19f, 0.30f, 1};

constexpr engine::Vec2 kHeading{0, 222};
constexpr int kHeadingFontSize = 30;
constexpr engine::Vec2 kTask{0, 166};
constexpr engine::Vec2 kTaskSize{600, 40};
constexpr int kTaskFontSize = 22;
constexpr engine::Vec2 kNumber{0, 112};
constexpr engine::Vec2 kNumberSize{660, 76};
constexpr int kNumberFontSize = 30;
constexpr engine::Vec2 kClose{302, 212};

// ---- the digits tapped so far, and OK ----
constexpr float kEntryY = 36;
constexpr std::array<float, 4> kEntryX{-135, -65, 5, 75};
constexpr engine::Vec2 kEntryTile{60, 72};
constexpr float kEntryRim = 14;
constexpr engine::Color kEntryTint{0.86f, 0.92f, 1.0f, 1};
constexpr int kEntryFontSize = 40;
constexpr engine::Vec2 kOk{215, 36};
constexpr engine::Vec2 kOkTile{130, 80};
constexpr engine::Color kOkTint{0.62f, 0.90f, 0.70f, 1};

// ---- the keypad: 1 … 5 above, 6 … 9 and 0 below ----
constexpr std::array<float, 5> kKeyX{-240, -120, 0, 120, 240};
constexpr std::array<float, 2> kKeyY{-76, -186};
constexpr engine::Vec2 kKeyTile{100, 92};
constexpr float kTileRim = 20;
constexpr int kKeyFontSize = 44;

} // namespace content::gate
