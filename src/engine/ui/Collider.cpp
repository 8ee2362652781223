/*
 * Answers which colliders lie under a point and converts between screen pixels and canvas space.
 * Colliders enter the registry while enabled, and the query tests each one's worldRect(), computed
 * anew for every call. A screen position has to go through screenToWorld() before it is used in a
 * query.
 */
#include "engine/ui/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void BoxCollider2D::onEnable() { uiRegistry().colliders.add(*this); }
void BoxCollider2D::onDisable() { uiRegistry().colliders.remove(*this); }

Rect BoxCollider2D::worldRect() const {
    const Affine m = transform().localToWorld();
    const Vec2 lo = offset - size * 0.5f, hi = offset + size * 0.5f;
    const Vec2 corners[] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
    // The result is upright, so a rotated collider is represented by the bounding box of its
    // turned corners.
    Vec2 mn = corners[0], mx = corners[0];
    for (const Vec2& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

std::vector<BoxCollider2D*> Physics2D::overlapPointAll(Vec2 world) {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : uiRegistry().colliders.live())
        if (c->isActiveAndEnabled() && c->worldRect().contains(world)) hits.push_back(c);
    return hits;
}

namespace {
// Every canvas of the game is scaled from the same reference, so the main canvas's
// scale follows from the screen alone.
float mainScale() {
    return CanvasScaler::expandScale({float(Screen::width()), float(Screen::height())}, {960, 640});
}
} // namespace

Vec2 Camera::screenToWorld(Vec2 screen) {
    const float s = mainScale();
    // On a 1920 x 1280 screen the scale is 2, so pixel (1160, 740) becomes (100, 50). The y axis
    // is not flipped, as both spaces point up.
    return {(screen.x - float(Screen::width()) / 2) / s, (screen.y - float(Screen::height()) / 2) / s};
}

Vec2 Camera::worldToScreen(Vec2 world) {
    const float s = mainScale();
    return {world.x * s + float(Screen::width()) / 2, world.y * s + float(Screen::height()) / 2};
}

} // namespace engine::ui
