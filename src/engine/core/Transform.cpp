/*
 * Composes an object's world map by recursing up through its parents, and inverts the parent's map
 * to turn a world position into a local one.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Affine Transform::localToWorld() const {
    const Affine local =
        Affine::trs({localPosition.x, localPosition.y}, localEulerAngles.z, {localScale.x, localScale.y});
    const GameObject* parent = owner_->parent();
    return parent ? parent->transform().localToWorld() * local : local;
}

void Transform::setWorldPosition(Vec2 p) {
    const GameObject* parent = owner_->parent();
    // A parent map that can't be inverted yields the identity, so p is then stored unchanged.
    const Vec2 local = parent ? parent->transform().localToWorld().inverse().apply(p) : p;
    localPosition.x = local.x;
    localPosition.y = local.y;
}

} // namespace engine
