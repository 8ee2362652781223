#pragma once
// The main canvas every scene draws on: the 960 x 640 reference fitted to the
// screen, with a background colour behind everything.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content {

engine::GameObject& makeSceneCanvas(const char* name, engine::Color background);

} // namespace content
