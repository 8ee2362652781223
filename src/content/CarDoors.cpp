#include "content/CarAnimators.h"
#include "content/CarBuild.h"
#include "content/CarLayout.h"
#include "content/CarPieces.h"
#include "engine/anim/Animator.h"

namespace content::car {

using engine::GameObject;

namespace {

// Four bands around the opening (door-local units, the opening centred on the
// origin); the side bands reach the canvas edges on any screen.
void walls(GameObject& door, const std::string& spriteName) {
    const engine::Vec2 canvas = canvasSize();
    const float w = kOpeningSize.x / 2, h = kOpeningSize.y / 2;
    const float left = -canvas.x / 2 - kOpening.x, right = canvas.x / 2 - kOpening.x;
    const float bottom = -canvas.y / 2 - kOpening.y, top = canvas.y / 2 - kOpening.y;
    stretched(door, "wallLeft", spriteName, {left, bottom, -w - left, top - bottom});
    stretched(door, "wallRight", spriteName, {w, bottom, right - w, top - bottom});
    stretched(door, "wallTop", spriteName, {-w, h, 2 * w, top - h});
    stretched(door, "wallBottom", spriteName, {-w, bottom, 2 * w, -h - bottom});
}

} // namespace

GameObject& buildDoor(GameObject& car, int design) {
    GameObject& door = holder(car, "pDoor", kOpening);
    const std::string L = letter(design);
    // One symmetric sprite serves both panels.
    picture(door, "left", "S3_Elev_Door_" + L, {-kPanelClosedX, 0});
    picture(door, "right", "S3_Elev_Door_" + L, {kPanelClosedX, 0});
    walls(door, "S3_Elev_Wall_" + L);
    door.addComponent<engine::anim::Animator>(doorController());
    return door;
}

} // namespace content::car
