/*
 * Places a box around a point.
 */
#include "game/toolkit/CRect.h"

#include "game/toolkit/CPoint.h"

CRect CRect::touchrect(const CPoint& pos, float pw, float ph) {
    // Pos (100, 50) with 40 x 20 gives anchor (80, 40).
    return {pos.x - pw / 2, pos.y - ph / 2, pw, ph};
}
