#pragma once
#include "engine/core/GameObject.h"

namespace content {

/// The splash content `obj_box`: a card with the toy's name, under the canvas.
engine::GameObject& makeSplashCard(engine::GameObject& canvas);

} // namespace content
