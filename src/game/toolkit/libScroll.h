#pragma once
// Drag to scroll: one instance turns the first finger's drags inside a touch area
// into a scroll offset, keeps the content gliding after the finger lifts, and, when
// given a page size, snaps it to whole pages. It draws nothing: call loop() once a
// frame and place the content by getPos().
//
// Distances are design units (origin top left, y down). The offset runs from 0 down
// to -size on each axis. Speeds are units per frame, for the fixed 60 frames per
// second of the game; there is no time step. Steps are whole units: the fractions a
// drag step drops are lost, not carried.
//
// Free mode (no page): the release speed decays by one unit a frame. Page mode: the
// offset snaps at 32 units a frame after a flick, 8 after a slow release, and stops
// on a page (0, -p, -2p ...) or at the end of the extent.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "game/toolkit/CPoint.h"
#include "game/toolkit/CRect.h"

class libScroll {
public:
    /// The largest speed, units per frame: the glide cap and the flick snap speed.
    static constexpr int BOUNDS_MOV = 32;
    /// The snap speed after a slow release, units per frame.
    static constexpr int PAGE_MOVN = 8;

    /// area: the touch area by its centre (x, y) and its width and height. size: the
    /// extent, and page: the page size (null for free mode), are points the caller
    /// keeps and may change; they are held, not copied, and read each frame. A null
    /// size is logged and reads as no extent. def_p is copied as the first offset.
    /// An area whose centre y is greater than the vertical extent (area.y > size.y)
    /// never scrolls: its loop() answers true every frame.
    libScroll(const CRect& area, std::shared_ptr<const CPoint> size, const CPoint& def_p,
              std::shared_ptr<const CPoint> page);

    /// The offset itself, not a copy: it stays valid for the life of this controller.
    CPoint& getPos() { return act_pos; }
    const CPoint& getPos() const { return act_pos; }
    /// Replaces the touch area, given by its centre as in the constructor.
    void setArea(const CRect& area);
    /// Copies pos as the offset, unclamped.
    void setPos(const CPoint& pos);
    /// Holds a new extent and raises an offset below it to its end; a null size is
    /// logged and the old extent kept.
    void setSize(std::shared_ptr<const CPoint> size);
    /// Touch 0 lies inside the area.
    bool areaTouch() const;
    /// A drag goes on or the content still moves.
    bool movenow() const;
    /// The last drag step was more than 4 units on an axis: a drag, not a tap.
    bool moveChk() const;
    /// Freezes the area for good: loop() answers false at once from then on. The
    /// page number is not used.
    void pageChg(int page);
    /// One frame; touchchk false ignores touches in this frame (a drag in progress
    /// ends as if the finger had lifted). True only in the frame in which the
    /// motion after a release comes to rest, and every frame for an area that
    /// never scrolls.
    bool loop(bool touchchk);

private:
    struct Step {
        int x = 0, y = 0;
    };
    Step stepTo(engine::Vec3 c) const;
    void release(Step s);
    void snapTo(int axis, float page, int s);
    bool motion();
    std::int32_t& velocity(int axis) { return axis == 0 ? act_mvp_x : act_mvp_y; }

    CRect act_area;
    CPoint act_pos;
    std::shared_ptr<const CPoint> act_size;
    CPoint act_tp;
    std::int32_t act_mvp_x = 0;
    std::int32_t act_mvp_y = 0;
    bool act_tap = false;
    std::shared_ptr<const CPoint> act_page;
    CPoint act_pmov;
    CPoint act_pgoal;
    bool act_auto = false;
    bool no_scroll_flg = false;
};
