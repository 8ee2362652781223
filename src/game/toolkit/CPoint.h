#pragma once
// A float point. Converts between design coordinates (origin at the top left of
// the 960 x 640 reference area, y down) and centred coordinates (origin at its
// centre, y up). The 480 and 320 are half the reference area, never half the screen.
// In-place operations change this point and return it, so calls chain; static
// operations make new values.
#include "engine/core/Math.h"

class CRect;

class CPoint {
public:
    float x = 0;
    float y = 0;

    CPoint() = default;
    CPoint(float px, float py) : x(px), y(py) {}
    explicit CPoint(engine::Vec3 vec) : x(vec.x), y(vec.y) {}
    /// The rectangle's anchor corner.
    explicit CPoint(const CRect& other);

    CPoint cpy() const { return *this; }
    CPoint& set(float px, float py);
    CPoint& set(const CPoint& other) { return set(other.x, other.y); }
    CPoint& add(float px, float py);
    CPoint& add(const CPoint& other) { return add(other.x, other.y); }
    CPoint& sub(float px, float py);
    CPoint& sub(const CPoint& other) { return sub(other.x, other.y); }
    CPoint& mul(float scalar);

    static CPoint vec2(engine::Vec2 vec) { return {vec.x, vec.y}; }
    static CPoint vec3(engine::Vec3 vec) { return {vec.x, vec.y}; }
    /// Centred to design coordinates.
    static CPoint changer(float px, float py) { return {px + 480, 320 - py}; }
    static CPoint changer(const CPoint& other) { return changer(other.x, other.y); }
    static CPoint changer(engine::Vec3 vec) { return changer(vec.x, vec.y); }
    /// Design to centred coordinates.
    static CPoint center(float px, float py) { return {px - 480, 320 - py}; }
    static CPoint center(const CPoint& other) { return center(other.x, other.y); }
    /// Design to centred coordinates, as a position vector.
    static engine::Vec3 vcenter(float px, float py) { return {px - 480, 320 - py, 0}; }
    static engine::Vec3 vcenter(const CPoint& other) { return vcenter(other.x, other.y); }
    static engine::Vec3 vec3(const CPoint& other) { return {other.x, other.y, 0}; }
    static engine::Vec3 vec3(float px, float py) { return {px, py, 0}; }

    friend bool operator==(const CPoint&, const CPoint&) = default;
};
