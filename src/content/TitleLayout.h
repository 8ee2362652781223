#pragma once
// Where the title's pieces sit, in canvas units (centred, y up). The car stands as
// in the elevator; the start button rests on the closed doors, where the ride
// begins; the logo, the greeting, the camera and the home-page buttons stand in a
// column on the wall left of the doors, clear of the button panel on the right.
// Every button's touch area covers at least its whole picture.
#include "engine/core/Math.h"

namespace content::title {

/// The wall left of the door opening reaches from the canvas's left edge to here (the
/// opening's left edge). The column is centred on it.
constexpr float kWallRight = -270;
/// The wall's picture is stretched over it, its framing rim with it: the rim takes
/// this share of the wall's width on either side, and the column stands between the
/// rims, shrinking to fit a narrow wall (a 4:3 screen's).
constexpr float kWallRim = 0.06f;
/// The width the column needs (its widest piece, the camera button, and a margin).
constexpr float kColumnWidth = 236;

// ---- in the column (column units) ----
constexpr engine::Vec2 kLogo{0, 222};
/// The logo picture is wider than the wall: drawn at this scale, or smaller so that
/// its letters stay kLogoClear canvas units inside the rims on either side. Its
/// letters fill at most kLogoInk of the picture's width.
constexpr float kLogoScale = 0.72f;
constexpr float kLogoWidth = 396;
constexpr float kLogoInk = 410.0f / 440;
constexpr float kLogoClear = 10;
constexpr engine::Vec2 kGreeting{0, 104};
/// The greeting's picture, which answers a tap.
constexpr engine::Vec2 kGreetingArea{192, 96};
constexpr engine::Vec2 kCameraButton{0, -52};
constexpr engine::Vec2 kCameraArea{232, 112};
constexpr engine::Vec2 kCameraIcon{-70, 0};
constexpr engine::Vec2 kCameraCaption{30, 0};
constexpr engine::Vec2 kWebButton{0, -206};
constexpr engine::Vec2 kWebArea{232, 88};
constexpr engine::Vec2 kWebIcon{-72, 0};
constexpr engine::Vec2 kWebCaption{28, 0};

// ---- on the doors ----
constexpr engine::Vec2 kStartButton{-110, -84};
constexpr engine::Vec2 kStartArea{256, 176};
constexpr int kStartFontSize = 44;
constexpr engine::Color kStartInk{1, 1, 1, 1};
constexpr engine::Color kStartRim{0.72f, 0.33f, 0.08f, 1};

// ---- the camera error box, over everything ----
constexpr engine::Vec2 kErrorBox{620, 300};
constexpr float kErrorBoxRim = 26;
constexpr engine::Color kErrorDim{0.10f, 0.09f, 0.16f, 0.55f};
constexpr engine::Color kErrorTint{1.0f, 0.97f, 0.90f, 1};
constexpr engine::Vec2 kErrorIcon{0, 84};
constexpr float kErrorIconScale = 1.5f;
constexpr engine::Vec2 kErrorText{0, -36};
constexpr engine::Vec2 kErrorTextSize{540, 170};
constexpr int kErrorFontSize = 28;
constexpr engine::Color kErrorInk{0.16f, 0.19f, 0.30f, 1};

} // namespace content::title
