#pragma once
// The game's only reader of touches. A touch is addressed by its index in this
// frame's list (0 .. touchCount() - 1); an index at or beyond the count reads as no
// touch with the zero position. Screen positions are pixels of the game resolution,
// origin bottom-left, y up; design and centred positions are those of CPoint, in
// canvas units, mapped by the main camera as the colliders and the drawing are.
#include "engine/core/Math.h"
#include "game/toolkit/CRect.h"

class libTouch {
public:
    enum class tpPhase { None = -1, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

    static tpPhase GetPhase(int tno);
    /// The raw screen position.
    static engine::Vec3 GetPosition(int tno);
    /// Design coordinates.
    static engine::Vec3 GetPositionEx(int tno);
    /// Centred coordinates.
    static engine::Vec3 GetPositionU(int tno);
    /// The position relative to the screen centre, y up, in canvas units (pixels on
    /// screens of 3:2 and wider).
    static engine::Vec3 GetPosition23(int tno);
    /// Movement since the previous frame, in screen pixels.
    static engine::Vec3 GetDeltaPosition(int tno);

    static bool touchDown(int tno);
    /// Moved or Stationary.
    static bool touchOn(int tno);
    static bool touchUp(int tno);
    static int touchCount();

    /// r in design coordinates, anchored at its top-left corner; far edges outside.
    static bool touchCheck(const CRect& r, int tno);
    /// r in centred coordinates, anchored at its bottom-left corner; far edges outside.
    static bool touchCheckU(const CRect& r, int tno);
};
