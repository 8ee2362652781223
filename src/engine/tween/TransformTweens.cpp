/*
 * Builds tweens of an object's local position, scale or rotation. Each public function picks a
 * member pointer, and one of two helpers wraps it in the getter and setter that tween::to() needs.
 */
#include "engine/tween/TransformTweens.h"

namespace engine::tween {
namespace {

// The tween library calls these only while the object lives, so the transform
// may be held directly.
Tween vectorTween(GameObject& o, Vec3 Transform::*field, Vec3 to, float duration) {
    Transform* t = &o.transform();
    return tween::to(
        o, [t, field] { return t->*field; }, [t, field](Vec3 v) { t->*field = v; }, to, duration);
}

// Writes a single component, so an x and a y tween can run on one object together without
// overwriting each other.
Tween axisTween(GameObject& o, float Vec3::*axis, float to, float duration) {
    Transform* t = &o.transform();
    return tween::to(
        o, [t, axis] { return t->localPosition.*axis; }, [t, axis](float v) { t->localPosition.*axis = v; },
        to, duration);
}

} // namespace

Tween moveLocal(GameObject& o, Vec3 to, float duration) {
    return vectorTween(o, &Transform::localPosition, to, duration);
}
Tween moveLocalX(GameObject& o, float x, float duration) { return axisTween(o, &Vec3::x, x, duration); }
Tween moveLocalY(GameObject& o, float y, float duration) { return axisTween(o, &Vec3::y, y, duration); }
Tween scaleLocal(GameObject& o, Vec3 to, float duration) {
    return vectorTween(o, &Transform::localScale, to, duration);
}
Tween rotateLocal(GameObject& o, Vec3 euler, float duration) {
    // The components are plain numbers, so going from 350 to 10 degrees turns back by 340, not on
    // by 20.
    return vectorTween(o, &Transform::localEulerAngles, euler, duration);
}

} // namespace engine::tween
