#include "game/toolkit/libTouch.h"

#include <optional>
#include <string>

#include "engine/app/DesignSpace.h"
#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Collider.h"
#include "game/toolkit/CPoint.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/libGame.h"

namespace {
std::optional<engine::Touch> touchAt(int tno) {
    if (tno < 0) {
        engine::log::error("libTouch: touch index " + std::to_string(tno) + " is negative");
        return std::nullopt;
    }
    if (tno >= engine::Input::touchCount()) return std::nullopt;
    return engine::Input::getTouch(tno);
}

// The phases share the platform's numbers.
static_assert(static_cast<int>(engine::TouchPhase::Began) == 0 &&
              static_cast<int>(engine::TouchPhase::Canceled) == 4);

// Screen pixels are canvas units only on screens of 3:2 and wider, where the canvas
// is 640 units high like the screen; on narrower ones (4:3, 5:4 tablets) the canvas
// is 960 units wide and taller than 640, and a pixel is more than a unit. So every
// position goes through the main camera's map, the one the colliders and the
// drawing use. `shift` (pixels) carries what the whole-pixel pads and halves add
// beyond the camera's exact centring: the safe-area inset, and the half pixel an
// odd size rounds away; on 3:2 and wider screens the results are the pads' own.
engine::Vec2 canvasPoint(engine::Vec2 screen, engine::Vec2 shift) {
    return engine::ui::Camera::screenToWorld({screen.x + shift.x, screen.y + shift.y});
}
} // namespace

libTouch::tpPhase libTouch::GetPhase(int tno) {
    const auto t = touchAt(tno);
    return t ? static_cast<tpPhase>(static_cast<int>(t->phase)) : tpPhase::None;
}

engine::Vec3 libTouch::GetPosition(int tno) {
    const auto t = touchAt(tno);
    return t ? engine::Vec3{t->position.x, t->position.y, 0} : engine::Vec3{};
}

engine::Vec3 libTouch::GetPositionEx(int tno) {
    const engine::Vec3 p = GetPosition(tno);
    // Design y runs down: a pad at the top moves the point down the screen.
    const engine::Vec2 shift{float(libGame::pWL()) - float(libGame::mst_width - libGame::gm_width) / 2,
                             -(float(libGame::pHU()) - float(libGame::mst_height - libGame::gm_height) / 2)};
    const engine::Vec2 d = engine::design::fromWorld(canvasPoint({p.x, p.y}, shift));
    return {d.x, d.y, 0};
}

engine::Vec3 libTouch::GetPositionU(int tno) {
    const engine::Vec3 p = GetPositionEx(tno);
    return CPoint::vcenter(p.x, p.y);
}

engine::Vec3 libTouch::GetPosition23(int tno) {
    const engine::Vec3 p = GetPosition(tno);
    // Whole pixels: the centre of an odd-sized screen is rounded toward zero.
    const int halfW = libGame::gm_width / 2, halfH = libGame::gm_height / 2;
    const engine::Vec2 shift{float(libGame::gm_width) / 2 - float(halfW),
                             float(libGame::gm_height) / 2 - float(halfH)};
    const engine::Vec2 c = canvasPoint({p.x, p.y}, shift);
    return {c.x, c.y, 0};
}

engine::Vec3 libTouch::GetDeltaPosition(int tno) {
    const auto t = touchAt(tno);
    return t ? engine::Vec3{t->deltaPosition.x, t->deltaPosition.y, 0} : engine::Vec3{};
}

bool libTouch::touchDown(int tno) { return GetPhase(tno) == tpPhase::Began; }

bool libTouch::touchOn(int tno) {
    const tpPhase p = GetPhase(tno);
    return p == tpPhase::Moved || p == tpPhase::Stationary;
}

bool libTouch::touchUp(int tno) { return GetPhase(tno) == tpPhase::Ended; }

int libTouch::touchCount() { return engine::Input::touchCount(); }

bool libTouch::touchCheck(const CRect& r, int tno) {
    const engine::Vec3 p = GetPositionEx(tno);
    return libGame::BoxCheck(CPoint(p.x, p.y), r);
}

bool libTouch::touchCheckU(const CRect& r, int tno) {
    const engine::Vec3 u = GetPositionU(tno);
    libGame::log("tc" + floatText(r.x) + "," + floatText(r.y) + "," + floatText(r.w) + "," + floatText(r.h) +
                 " zzz " + floatText(u.x) + "," + floatText(u.y));
    return libGame::BoxCheck(CPoint(u.x, u.y), r);
}
