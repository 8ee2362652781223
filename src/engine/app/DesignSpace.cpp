/*
 * Converts points by way of canvas world space, which has its origin at the design centre and y
 * up; the camera handles the step between world and screen.
 */
#include "engine/app/DesignSpace.h"

#include "engine/core/Screen.h"
#include "engine/ui/Collider.h"

namespace engine::design {
namespace {
constexpr float kHalfW = 480, kHalfH = 320;
Vec2 centreOf(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
} // namespace

Vec2 toScreen(Vec2 d) { return ui::Camera::worldToScreen({d.x - kHalfW, kHalfH - d.y}); }

Vec2 fromScreen(Vec2 screen) { return fromWorld(ui::Camera::screenToWorld(screen)); }

// World (0, 0) becomes (480, 320), and (-480, 320) the top-left corner.
Vec2 fromWorld(Vec2 w) { return {w.x + kHalfW, kHalfH - w.y}; }

Vec2 fromTopLeftPixels(Vec2 px) { return {px.x, float(Screen::height()) - px.y}; }

Vec2 worldCentre(const GameObject& o) {
    if (auto* box = o.getComponent<ui::BoxCollider2D>()) return centreOf(box->worldRect());
    const Transform& t = o.transform();
    return t.localToWorld().apply(centreOf(t.localRect()));
}

} // namespace engine::design
