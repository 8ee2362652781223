#include "game/toolkit/libTouch.h"

#include <optional>
#include <string>

#include "engine/app/Input.h"
#include "engine/core/Log.h"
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
    return {p.x + static_cast<float>(libGame::pWL()),
            static_cast<float>(libGame::gm_height) - p.y + static_cast<float>(libGame::pHU()), 0};
}

engine::Vec3 libTouch::GetPositionU(int tno) {
    const engine::Vec3 p = GetPositionEx(tno);
    return CPoint::vcenter(p.x, p.y);
}

engine::Vec3 libTouch::GetPosition23(int tno) {
    const engine::Vec3 p = GetPosition(tno);
    // Whole pixels: the centre of an odd-sized screen is rounded toward zero.
    const int halfW = libGame::gm_width / 2, halfH = libGame::gm_height / 2;
    return {p.x - static_cast<float>(halfW), p.y - static_cast<float>(halfH), 0};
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
