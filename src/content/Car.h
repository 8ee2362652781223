#pragma once
// The inside of the car, built once for the title and the elevator scenes: every
// design of every part, each array indexed by its design number (backgrounds by
// background slot, the last one the camera's). Everything is built shown; the
// scene's manager chooses what stays visible.
#include <array>

#include "content/CarPieces.h"
#include "engine/core/GameObject.h"
#include "game/elevator/partsBg.h"
#include "game/elevator/partsButton.h"
#include "game/elevator/partsDisplay.h"

namespace content {

struct Car {
    engine::Ref<engine::GameObject> root;
    std::array<engine::Ref<partsBg>, car::kDesigns> pBg;
    std::array<engine::Ref<engine::GameObject>, car::kDesigns> pDoor;
    std::array<engine::Ref<partsDisplay>, car::kDesigns> pDisplay;
    std::array<engine::Ref<partsButton>, car::kDesigns> pBtn;
    std::array<engine::Ref<engine::GameObject>, car::kDesigns> pOpen;
};

/// Builds the car under the canvas as "car": the view behind the doors, the doors
/// with their walls, the displays, the button panels and the open/close artworks,
/// drawn in that order.
Car buildCar(engine::GameObject& canvas);

/// Shows the car as the saved settings choose it, the way the title greets the
/// child (the title's rule; see ManagerTitle::showSavedCar), for the pictures of
/// the preview tools.
void showSavedCar(const Car& car);

} // namespace content
