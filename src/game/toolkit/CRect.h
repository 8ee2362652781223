#pragma once
// A float rectangle: the anchor corner (x, y) and the extent (w, h). In design
// coordinates the anchor is the top-left corner and the far edges are outside.
// The conversions move only the anchor, so it stays the same physical corner.
#include "engine/core/Math.h"

class CPoint;

class CRect {
public:
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    CRect() = default;
    CRect(float px, float py, float pw, float ph) : x(px), y(py), w(pw), h(ph) {}

    /// Centred anchor to design coordinates.
    static CRect changer(engine::Vec3 vec, float pw, float ph) { return {vec.x + 480, 320 - vec.y, pw, ph}; }
    /// Design anchor to centred coordinates.
    static CRect center(float px, float py, float pw, float ph) { return {px - 480, 320 - py, pw, ph}; }
    static CRect center(const CRect& other) { return center(other.x, other.y, other.w, other.h); }
    /// A w x h box centred on pos.
    static CRect touchrect(const CPoint& pos, float pw, float ph);

    friend bool operator==(const CRect&, const CRect&) = default;
};
