#pragma once
// An integer point. Made from floats, each component truncates toward zero.
// In-place operations change this value and return it, so calls chain.
#include "engine/core/Math.h"
#include "game/toolkit/Trunc.h"

class CPoint;
class CRect;

class IntXY {
public:
    int x = 0;
    int y = 0;

    IntXY() = default;
    IntXY(int px, int py) : x(px), y(py) {}
    explicit IntXY(engine::Vec3 vec) : x(truncToInt(vec.x)), y(truncToInt(vec.y)) {}
    explicit IntXY(const CPoint& other);
    /// The rectangle's anchor corner.
    explicit IntXY(const CRect& other);

    static IntXY zero() { return {}; }
    static IntXY p(int px, int py) { return {px, py}; }

    IntXY cpy() const { return *this; }
    IntXY& set(int px, int py);
    IntXY& set(const IntXY& other) { return set(other.x, other.y); }
    IntXY& add(int px, int py);
    IntXY& add(const IntXY& other) { return add(other.x, other.y); }
    IntXY& sub(int px, int py);
    IntXY& sub(const IntXY& other) { return sub(other.x, other.y); }
    IntXY& mul(int scalar);

    friend bool operator==(const IntXY&, const IntXY&) = default;
};
