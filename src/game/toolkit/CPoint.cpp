/*
 * Implements the point's in-place arithmetic and its construction from a rectangle, which needs
 * the full CRect type that the header only forward-declares.
 */
#include "game/toolkit/CPoint.h"

#include "game/toolkit/CRect.h"

CPoint::CPoint(const CRect& other) : x(other.x), y(other.y) {}

CPoint& CPoint::set(float px, float py) {
    x = px;
    y = py;
    return *this;
}

CPoint& CPoint::add(float px, float py) {
    x += px;
    y += py;
    return *this;
}

CPoint& CPoint::sub(float px, float py) {
    x -= px;
    y -= py;
    return *this;
}

CPoint& CPoint::mul(float scalar) {
    x *= scalar;
    y *= scalar;
    return *this;
}
