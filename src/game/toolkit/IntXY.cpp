/*
 * Builds integer points from float points and rectangles, and changes them in place.
 */
#include "game/toolkit/IntXY.h"

#include "game/toolkit/CPoint.h"
#include "game/toolkit/CRect.h"

IntXY::IntXY(const CPoint& other) : x(truncToInt(other.x)), y(truncToInt(other.y)) {}
IntXY::IntXY(const CRect& other) : x(truncToInt(other.x)), y(truncToInt(other.y)) {}

IntXY& IntXY::set(int px, int py) {
    x = px;
    y = py;
    return *this;
}

// Results here and in sub and mul must fit an int, since signed overflow is undefined.
IntXY& IntXY::add(int px, int py) {
    x += px;
    y += py;
    return *this;
}

IntXY& IntXY::sub(int px, int py) {
    x -= px;
    y -= py;
    return *this;
}

IntXY& IntXY::mul(int scalar) {
    x *= scalar;
    y *= scalar;
    return *this;
}
