#include "game/toolkit/libScroll.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/toolkit/Trunc.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libTouch.h"

namespace {
// A release step of this many units or more is a flick.
constexpr int kFlick = 5;
// A drag step beyond this many units is a drag rather than a tap.
constexpr int kTapSlack = 4;

float& along(CPoint& p, int axis) { return axis == 0 ? p.x : p.y; }
float along(const CPoint& p, int axis) { return axis == 0 ? p.x : p.y; }

// Magnitudes in 64 bits: a step truncated from a wild position may be INT_MIN.
long long magnitude(std::int32_t v) { return std::llabs(static_cast<long long>(v)); }

std::shared_ptr<const CPoint> heldSize(std::shared_ptr<const CPoint> size) {
    if (size) return size;
    engine::log::error("libScroll: no size; the area has no extent");
    return std::make_shared<const CPoint>();
}
} // namespace

libScroll::libScroll(const CRect& area, std::shared_ptr<const CPoint> size, const CPoint& def_p,
                     std::shared_ptr<const CPoint> page)
    : act_area(CRect::touchrect(CPoint(area.x, area.y), area.w, area.h)), act_pos(def_p),
      act_size(heldSize(std::move(size))), act_page(std::move(page)) {
    no_scroll_flg = area.y > act_size->y;
}

void libScroll::setArea(const CRect& area) {
    act_area = CRect::touchrect(CPoint(area.x, area.y), area.w, area.h);
}

void libScroll::setPos(const CPoint& pos) { act_pos = pos; }

void libScroll::setSize(std::shared_ptr<const CPoint> size) {
    if (!size) {
        engine::log::error("libScroll.setSize: no size; the extent stays as it was");
        return;
    }
    act_size = std::move(size);
    for (int axis = 0; axis < 2; ++axis)
        if (along(act_pos, axis) < -along(*act_size, axis)) along(act_pos, axis) = -along(*act_size, axis);
}

bool libScroll::areaTouch() const { return libTouch::touchCheck(act_area, 0); }

bool libScroll::movenow() const { return act_tap || act_mvp_x != 0 || act_mvp_y != 0; }

bool libScroll::moveChk() const {
    return magnitude(act_mvp_x) > kTapSlack || magnitude(act_mvp_y) > kTapSlack;
}

void libScroll::pageChg(int /*page*/) { act_auto = true; }

bool libScroll::loop(bool touchchk) {
    if (no_scroll_flg) return true;
    if (act_auto) return false;
    const engine::Vec3 c = libTouch::GetPositionEx(0);
    if (!act_tap) {
        if (libTouch::touchDown(0) && touchchk && areaTouch()) {
            act_tp.set(c.x, c.y);
            act_tap = true;
            act_mvp_x = act_mvp_y = 0;
            return false;
        }
        return motion();
    }
    const Step s = stepTo(c);
    if (libTouch::touchOn(0) && touchchk) {
        act_mvp_x = s.x;
        act_mvp_y = s.y;
        act_pos.add(float(s.x), float(s.y));
        act_tp.set(c.x, c.y); // the exact point: what the step truncated away is dropped
        for (int axis = 0; axis < 2; ++axis) {
            float& o = along(act_pos, axis);
            if (o >= 0) o = 0;
            if (o < -along(*act_size, axis)) o = -along(*act_size, axis);
        }
        return false;
    }
    // A finger gone from the list (frames the caller skipped) has no release point:
    // its place would read as the zero position, far off, and fling the content.
    release(libTouch::GetPhase(0) == libTouch::tpPhase::None ? Step{} : s);
    return motion();
}

libScroll::Step libScroll::stepTo(engine::Vec3 c) const {
    return {truncToInt(c.x - act_tp.x), truncToInt(c.y - act_tp.y)};
}

void libScroll::release(Step s) {
    const int steps[2] = {s.x, s.y};
    for (int axis = 0; axis < 2; ++axis) {
        std::int32_t& v = velocity(axis);
        if (magnitude(steps[axis]) > magnitude(v)) v = steps[axis];
        if (v >= BOUNDS_MOV) v = BOUNDS_MOV;
        if (v <= -BOUNDS_MOV) v = -BOUNDS_MOV;
    }
    if (act_page) {
        libGame::log("mvx_mvy" + std::to_string(s.x) + "," + std::to_string(s.y));
        act_mvp_x = act_mvp_y = 0;
        snapTo(0, act_page->x, s.x);
        snapTo(1, act_page->y, s.y);
        act_pmov.set(float(-act_mvp_x), float(-act_mvp_y));
    }
    act_tap = false;
}

// Pages sit at 0, -p, -2p ...: the page toward the start is the nearer one toward 0.
void libScroll::snapTo(int axis, float page, int s) {
    const long long p = truncToInt(page);
    if (p < 1) return;
    const long long o = truncToInt(along(act_pos, axis));
    bool toStart = false;
    std::int32_t v = 0;
    if (std::llabs(s) >= kFlick) {
        toStart = s >= 0;
        v = s < 0 ? BOUNDS_MOV : -BOUNDS_MOV;
    } else {
        toStart = std::llabs(o) % p < p / 2;
        v = toStart ? -PAGE_MOVN : PAGE_MOVN;
    }
    const long long pageNo = o / p - (toStart ? 0 : 1); // whole pages, truncated toward zero
    float goal = float(p * pageNo);
    const float end = -along(*act_size, axis);
    if (goal < end) {
        goal = end;
        v = 0;
    }
    // An offset set beyond 0 has its page toward the start below it: stepping up
    // would never meet it, so the snap turns toward its goal.
    const float b = along(act_pos, axis);
    if ((v < 0 && goal < b) || (v > 0 && goal > b)) v = -v;
    along(act_pgoal, axis) = goal;
    velocity(axis) = v;
}

bool libScroll::motion() {
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        std::int32_t& v = velocity(axis);
        if (v == 0) continue;
        moved = true;
        float& o = along(act_pos, axis);
        const float end = -along(*act_size, axis);
        if (!act_page) {
            v += v > 0 ? -1 : 1;
            o += float(v);
            if (o >= 0) {
                o = 0;
                v = 0;
            } else if (o < end) {
                o = end;
                v = 0;
            }
            continue;
        }
        const float b = o, c = along(act_pgoal, axis), d = b + along(act_pmov, axis);
        if ((b <= c && c < d) || (d <= c && c < b)) {
            o = c;
            v = 0;
        } else {
            o = d;
        }
    }
    return moved && act_mvp_x == 0 && act_mvp_y == 0;
}
