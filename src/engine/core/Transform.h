#pragma once
// Placement of a scene object relative to its parent: local position (the parent's
// origin is the parent's pivot point), scale, Euler angles in degrees, and a layout
// rectangle of `size` around the object's origin, the origin sitting at `pivot`
// (0..1 per axis, (0, 0) the bottom-left corner). y grows upward.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Where an object sits, apart from whose it is: what a copy takes over as a whole.
struct Placement {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
};

class Transform : public Placement {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    /// Takes over the other's whole placement; the owner stays.
    Transform& operator=(const Transform& other) {
        if (this != &other) Placement::operator=(other);
        return *this;
    }

    /// Local-to-world map, composed down from the root.
    Affine localToWorld() const;
    Vec2 worldPosition() const { return localToWorld().apply({0, 0}); }
    void setWorldPosition(Vec2 p);
    /// The layout rectangle in local coordinates.
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    GameObject* owner_;
};

} // namespace engine
