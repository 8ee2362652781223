#pragma once
// Tweens of a scene object's transform, the ones the game uses most.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

Tween moveLocal(GameObject& o, Vec3 to, float duration);
Tween moveLocalX(GameObject& o, float x, float duration);
Tween moveLocalY(GameObject& o, float y, float duration);
Tween scaleLocal(GameObject& o, Vec3 to, float duration);
/// Euler angles in degrees, each component tweened directly.
Tween rotateLocal(GameObject& o, Vec3 euler, float duration);

} // namespace engine::tween
