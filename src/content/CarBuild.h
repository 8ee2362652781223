#pragma once
// The builders of the car's parts, one design at a time; Car.cpp puts them together.
#include "engine/core/GameObject.h"
#include "game/elevator/partsBg.h"
#include "game/elevator/partsButton.h"
#include "game/elevator/partsDisplay.h"

namespace content::car {

/// Background `design` (0 … 2 the sceneries, 3 the backdrop of the camera picture)
/// under `view`, the holder at the door opening, placed for the ground floor.
partsBg& buildBackground(engine::GameObject& view, int design);
/// Door object `design`: the two panels with the door animator, and the wall of
/// the same design around the opening, in front of the panels.
engine::GameObject& buildDoor(engine::GameObject& car, int design);
/// Floor display `design`: frame, label "number" and arrow "arrow".
partsDisplay& buildDisplay(engine::GameObject& car, int design);
/// Button panel `design`: the floor button template "number" and the open and
/// close touch areas "open" and "close" with their faces.
partsButton& buildPanel(engine::GameObject& car, int design);
/// Open/close artwork `design`: the two pictograms over the open and close faces.
engine::GameObject& buildOpenClose(engine::GameObject& car, int design);

} // namespace content::car
