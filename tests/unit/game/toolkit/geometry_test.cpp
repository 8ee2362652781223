/*
 * Pins down the arithmetic of the point, rectangle and integer-pair types. Points convert between
 * a top-left origin with y down and an origin at (480, 320) with y up. Operations that work in
 * place return the same object, and cpy gives a separate one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/toolkit/CPoint.h"
#include "game/toolkit/CRect.h"
#include "game/toolkit/IntXY.h"
#include "game/toolkit/libGame.h"

namespace {

// The same position in both systems: in from the top-left corner, out from the centre.
struct Conversion {
    CPoint in;
    CPoint out;
};

// center gives (x - 480, 320 - y) and changer (x + 480, 320 - y), so (0, 0) maps to (-480, 320)
// and back.
TEST(CPoint, CenterAndChangerConvertAboutTheReferenceCentre) {
    for (auto [in, out] : {Conversion{{480, 320}, {0, 0}}, Conversion{{0, 0}, {-480, 320}},
                           Conversion{{960, 640}, {480, -320}}}) {
        EXPECT_EQ(CPoint::center(in), out) << in.x << "," << in.y;
        EXPECT_EQ(CPoint::changer(out), in) << in.x << "," << in.y;
    }
    EXPECT_EQ(CPoint::changer(0, 0), CPoint(480, 320));
    EXPECT_EQ(CPoint::changer(-480, -320), CPoint(0, 640));
    EXPECT_EQ(CPoint::changer(engine::Vec3{-480, -320, 7}), CPoint(0, 640));
    EXPECT_EQ(CPoint::vcenter(CPoint(0, 0)), (engine::Vec3{-480, 320, 0}));
}

TEST(CPoint, ChangerUndoesCenterForAnyPoint) {
    for (CPoint p : {CPoint(12.5f, -3), CPoint(-1000, 2000), CPoint(479.75f, 320.25f)})
        EXPECT_EQ(CPoint::changer(CPoint::center(p)), p);
}

TEST(CPoint, InPlaceOperationsChainOnTheSameObjectAndCpyIsIndependent) {
    CPoint p(1, 2);
    CPoint& r = p.add(1, 1).mul(2);
    EXPECT_EQ(&r, &p);
    EXPECT_EQ(p, CPoint(4, 6));
    CPoint q = p.cpy();
    q.add(10, 10);
    EXPECT_EQ(p, CPoint(4, 6));
    // Since C++17 the object expression is evaluated before the arguments, so p.x is already 3
    // when set reads it.
    EXPECT_EQ(p.sub(CPoint(1, 1)).set(p.x, 0), CPoint(3, 0));
}

TEST(CPoint, FromARectangleTakesItsAnchor) {
    EXPECT_EQ(CPoint(CRect(1, 2, 3, 4)), CPoint(1, 2));
    EXPECT_EQ(CPoint(engine::Vec3{5, 6, 7}), CPoint(5, 6));
}

TEST(CRect, ConversionsMoveOnlyTheAnchor) {
    EXPECT_EQ(CRect::center(CRect(480, 320, 30, 40)), CRect(0, 0, 30, 40));
    EXPECT_EQ(CRect::changer(engine::Vec3{-480, -320, 0}, 5, 6), CRect(0, 640, 5, 6));
    // The point is the middle of the result: 100 - 50/2 = 75 and 100 - 20/2 = 90.
    EXPECT_EQ(CRect::touchrect(CPoint(100, 100), 50, 20), CRect(75, 90, 50, 20));
}

// The far edges, 10 + 30 = 40 and 20 + 40 = 60, are outside, so adjoining boxes never share a
// point.
TEST(CRect, ContainsItsNearEdgesOnly) {
    const CRect r(10, 20, 30, 40);
    EXPECT_TRUE(libGame::BoxCheck(CPoint(10, 20), r));
    EXPECT_FALSE(libGame::BoxCheck(CPoint(40, 20), r));
    EXPECT_FALSE(libGame::BoxCheck(CPoint(10, 60), r));
    EXPECT_TRUE(libGame::BoxCheck(CPoint(39.9f, 59.9f), r));
}

TEST(IntXY, FloatsTruncateTowardZero) {
    EXPECT_EQ(IntXY(CPoint(-2.7f, 3.9f)), IntXY(-2, 3));
    EXPECT_EQ(IntXY(CRect(-0.5f, 9.99f, 1, 1)), IntXY(0, 9));
    // Casting a float beyond the int range is undefined in C++, so the values must be clamped
    // first.
    EXPECT_EQ(IntXY(engine::Vec3{1e20f, -1e20f, 0}), IntXY(INT_MAX, INT_MIN));
}

TEST(IntXY, InPlaceOperationsChain) {
    IntXY v = IntXY::p(3, 4);
    IntXY& r = v.add(1, 1).mul(3).sub(IntXY(2, 2));
    EXPECT_EQ(&r, &v);
    EXPECT_EQ(v, IntXY(10, 13));
    IntXY c = v.cpy();
    c.set(0, 0);
    EXPECT_EQ(v, IntXY(10, 13));
    EXPECT_EQ(IntXY::zero(), IntXY());
}

} // namespace
