#pragma once
// Where the car's pieces sit, in canvas units (centred, y up). The door opening is
// 320 x 400; everything else is placed around it.
#include "engine/core/Math.h"

namespace content::car {

/// Centre of the door opening: the doors and the backgrounds hang here.
constexpr engine::Vec2 kOpening{-110, -30};
constexpr engine::Vec2 kOpeningSize{320, 400};
/// Door panels, relative to the opening: centres when closed, and how far each
/// slides out behind the wall.
constexpr float kPanelClosedX = 80;
constexpr float kPanelSlide = 160;
/// The sliding time of the doors, each way.
constexpr float kDoorSeconds = 0.8f;

constexpr engine::Vec2 kDisplay{-110, 250};
constexpr engine::Vec2 kDisplayNumber{-34, 0};
constexpr engine::Vec2 kDisplayArrow{58, 0};

/// The panel root; floor buttons are placed relative to it by the panel layout.
constexpr engine::Vec2 kPanel{250, 10};
constexpr engine::Vec2 kFloorButtonSize{72, 72};
/// Open and close buttons (faces and pictograms), on the canvas.
constexpr engine::Vec2 kOpenButton{206, -262};
constexpr engine::Vec2 kCloseButton{294, -262};

/// The warm glow of a lit or held button, a colour key on its light rim.
constexpr engine::Color kLit{1.0f, 0.72f, 0.25f, 1};
/// A held button without a rim: its face a little darker, as if pressed into shade.
constexpr engine::Color kPressed{0.82f, 0.82f, 0.82f, 1};

} // namespace content::car
