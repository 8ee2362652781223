#pragma once
// The camera picture behind the doors: a preview image kept in the camera's
// proportions, in the camera's background slot.
#include "engine/core/GameObject.h"

class pCamera;

namespace content {

/// The camera view under `background` (the car's camera background object),
/// with pCamera on it; its object starts hidden.
pCamera& buildCameraView(engine::GameObject& background);

} // namespace content
