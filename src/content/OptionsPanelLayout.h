#pragma once
// Where the options panel's pieces sit, in canvas units (centred, y up, the 960 x 640
// reference; a wider screen only widens the backdrop and the board). Everything a
// parent touches is at least 80 units across and kept apart from its neighbours, so
// a slip of the finger lands on nothing rather than on the wrong control.
#include <array>

#include "engine/core/Math.h"

namespace content::options {

// ---- backdrop and board ----
/// Dims the car behind the panel; wider than any screen.
constexpr engine::Vec2 kBackdropSize{2400, 1600};
constexpr engine::Color kBackdrop{0.10f, 0.09f, 0.16f, 0.55f};
/// The board: the option-button base stretched by its rim, this far in from the
/// canvas edges, and the tint that sets it apart from the cream buttons on it.
constexpr engine::Vec2 kBoardMargin{14, 12};
constexpr float kBoardRim = 26; // units of the rim kept unstretched at each corner
constexpr engine::Color kBoardTint{0.80f, 0.90f, 0.99f, 0.96f};

// ---- option buttons: four columns, rows from the top, in option order ----
constexpr std::array<float, 4> kColumnX{-200, -24, 152, 328};
constexpr float kTopRowY = 118;
constexpr float kRowStep = 160;
/// The rows the board has room for above the volume gauge.
constexpr int kMaxRows = 2;
/// Where option button `opt` sits.
constexpr engine::Vec2 optionButtonPos(int opt) {
    const int columns = int(kColumnX.size());
    const int row = opt / columns;
    return {kColumnX[std::size_t(opt % columns)], kTopRowY - kRowStep * float(row)};
}
constexpr int optionRows(int options) { return (options + int(kColumnX.size()) - 1) / int(kColumnX.size()); }
/// The touch area of a button (the panel gives each its collider of this size).
constexpr engine::Vec2 kButtonArea{176, 160};
/// Within a button: the base with the pattern picture, and the caption under it.
constexpr float kButtonBaseY = 16;
constexpr float kButtonCaptionY = -60;
/// The pressed button dips to this scale and springs back over kPressSeconds.
constexpr float kPressScale = 0.86f;
constexpr float kPressSeconds = 0.24f;

// ---- floor-range control: the column at the left edge ----
constexpr engine::Vec2 kFloorPos{-395, -22};
/// The touch zones the held handle is dragged over: twelve rows of 42 units from
/// 42 below B2's row, each reaching well beyond the column sideways.
constexpr int kFloorZones = 12;
constexpr float kFloorZoneW = 200;
constexpr float kFloorZoneBottom = -252;
/// The bar between the handles.
constexpr engine::Color kFloorBar{1.0f, 0.70f, 0.32f, 1};
/// A floor label rides beside its handle.
constexpr float kFloorLabelX = 70;
constexpr float kFloorLabelY = 24;
constexpr float kFloorCaptionY = 294; // relative to the control

// ---- volume gauge: its root; the gauge spans the marker's x -40 … 200 ----
constexpr engine::Vec2 kVolumePos{0, -198};
constexpr engine::Vec2 kGaugeCentre{80, -46};
constexpr engine::Vec2 kVolumeCaption{-152, -46};
/// The touch area of each level: one marker step wide, from above the marker to
/// below the gauge.
constexpr engine::Vec2 kLevelArea{48, 104};
constexpr float kLevelAreaY = -32;

// ---- close and title buttons ----
constexpr engine::Vec2 kClosePos{404, 250};
constexpr engine::Vec2 kTitlePos{404, -250};
constexpr engine::Vec2 kRoundButton{96, 96};

// ---- the line shown while the settings could not be saved, above the buttons ----
constexpr engine::Vec2 kNotSavedPos{64, 262};

// ---- captions drawn as text (the announcement option has no caption sprite) ----
constexpr int kCaptionFontSize = 22;
constexpr engine::Color kCaptionInk{0.16f, 0.19f, 0.30f, 1};
constexpr engine::Color kCaptionRim{1, 1, 1, 1};
constexpr float kCaptionRimWidth = 2.4f;
constexpr float kCaptionEmbolden = 0.55f;

} // namespace content::options
