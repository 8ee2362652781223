#pragma once
// Box colliders in canvas space and the point query over them, plus the main
// camera's map from screen pixels (origin bottom-left) to that space.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Registry.h"

namespace engine::ui {

class BoxCollider2D : public Component {
public:
    Vec2 offset;
    Vec2 size;

    const char* typeName() const override { return "BoxCollider2D"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void onEnable() override;
    void onDisable() override;
    /// The box in world (canvas) space: the corners mapped by the object's transform.
    Rect worldRect() const;
};

struct Physics2D {
    /// Every enabled collider on an active object whose box contains the point,
    /// in creation order.
    static std::vector<BoxCollider2D*> overlapPointAll(Vec2 world);
};

struct Camera {
    /// Screen pixels (origin bottom-left, y up) to world (canvas) space, through the
    /// scale of the main canvas (the Expand scale of the 960 x 640 reference).
    static Vec2 screenToWorld(Vec2 screen);
    static Vec2 worldToScreen(Vec2 world);
};

} // namespace engine::ui
