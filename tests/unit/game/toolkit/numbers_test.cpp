// libGame's random numbers, integer helpers, waves, angles, digits and counting.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "game/toolkit/libGame.h"

namespace {

// After seeding with 1 the generator must give the same numbers as the Microsoft C runtime's rand
// after srand(1), so a change to its multiplier, increment or shift shows up here at once.
TEST(libGameRandom, SeededGeneratorStartsWithTheClassicSequence) {
    libGame::o_srand(1);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(libGame::o_rand());
    EXPECT_EQ(got, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

// The largest signed 64-bit seed exercises the generator at the end of its state's range. Each
// draw must still be a 15-bit number, from 0 to 32767.
TEST(libGameRandom, SeededGeneratorWrapsIn64BitsAndStaysInRange) {
    libGame::o_srand(INT64_MAX);
    for (int i = 0; i < 1000; ++i) {
        const int v = libGame::o_rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
    libGame::o_srand(1);
    // Each call takes one draw, so the order of these three lines matters: after the reseed the
    // draws are 41, 18467 and 6334. The first gives 1 and the second 67, since a negative bound
    // counts by its magnitude. A bound of 0 returns the raw draw instead of dividing by it.
    EXPECT_EQ(libGame::o_rand(10), 41 % 10);
    EXPECT_EQ(libGame::o_rand(-100), 18467 % 100);
    EXPECT_EQ(libGame::o_rand(0), 6334);
}

// These helpers draw from the engine's generator, hence the different seeding call. Random output
// has no fixed expected values here, so 2000 rounds check the bounds instead.
TEST(libGameRandom, EngineBasedValuesStayInTheirRanges) {
    engine::random::seed(7);
    for (int i = 0; i < 2000; ++i) {
        const float n = libGame::rndn();
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 0.999f + 1e-6f);
        // The value comes in whole thousandths: scaled by 1000 it must lie within float error of
        // an integer, which makes 0.999 the largest result.
        ASSERT_NEAR(n * 1000, std::round(n * 1000), 1e-3);
        const int pm = libGame::rndpm();
        ASSERT_TRUE(pm == 1 || pm == -1);
        const float g = libGame::grndnp(5);
        // Both bounds are strict: an argument of 5 yields neither 5 nor -5.
        ASSERT_GT(g, -5.0f);
        ASSERT_LT(g, 5.0f);
        const int r = libGame::rand(3);
        ASSERT_TRUE(r >= 0 && r < 3);
    }
}

TEST(libGameIntegers, StepsWrapAndClamp) {
    // The range includes both ends, so 9 + 1 leaves 0..9 and comes back at 0, and 0 - 1 comes back
    // at 9.
    EXPECT_EQ(libGame::chgnumLoop(9, 1, 0, 9), 0);
    EXPECT_EQ(libGame::chgnumLoop(0, -1, 0, 9), 9);
    EXPECT_EQ(libGame::chgnumLoop(4, 3, 0, 9), 7);
    EXPECT_EQ(libGame::chgnumLimit(9, 5, 0, 10), 10);
    EXPECT_EQ(libGame::chgnumLimit(1, -5, 0, 10), 0);
    int inside = 5;
    // limitCheck changes its first argument in place and takes the maximum before the minimum, the
    // reverse of the chgnum functions above.
    libGame::limitCheck(inside, 9, 0);
    EXPECT_EQ(inside, 5);
    int above = 12, below = -3;
    libGame::limitCheck(above, 9, 0);
    libGame::limitCheck(below, 9, 0);
    EXPECT_EQ(above, 9);
    EXPECT_EQ(below, 0);
}

TEST(libGameIntegers, SignsAndMagnitudes) {
    EXPECT_EQ(libGame::abs(-5), 5);
    // The magnitude of INT_MIN is one more than an int can hold, so the result saturates at
    // INT_MAX.
    EXPECT_EQ(libGame::abs(INT_MIN), INT_MAX);
    // absmax limits the magnitude of the first number to that of the second and keeps the first
    // one's sign: -7 limited by 5 is -5, while 3 is already within the 5 of -5.
    EXPECT_EQ(libGame::absmax(3, -5), 3);
    EXPECT_EQ(libGame::absmax(-7, 5), -5);
    EXPECT_EQ(libGame::absmax(5, 5), 5);
    // Zero counts as positive, so the result can serve as a factor without wiping out a product.
    EXPECT_EQ(libGame::mark(0), 1);
    EXPECT_EQ(libGame::mark(-2), -1);
    // minus moves the first number toward zero by the second, whatever its sign, and does not stop
    // there: 1 less 3 passes zero and ends at -2.
    EXPECT_EQ(libGame::minus(5, 2), 3);
    EXPECT_EQ(libGame::minus(-5, 2), -3);
    EXPECT_EQ(libGame::minus(1, 3), -2);
    EXPECT_EQ(libGame::bignum(2, 9), 9);
    EXPECT_EQ(libGame::smallnum(2, 9), 2);
}

TEST(libGameWaves, SinesOverStepsAndZeroDivisors) {
    EXPECT_NEAR(libGame::getSinfC(1, 4), 1.0f, 1e-6f);   // 90 degrees
    EXPECT_NEAR(libGame::getSinf360(1, 2), 1.0f, 1e-6f); // the middle of half a period
    EXPECT_NEAR(libGame::getSinf180(1, 1), 1.0f, 1e-6f); // the end of a quarter period
    EXPECT_NEAR(libGame::getSinf180F(0.5f, 1), std::sin(3.1415927f / 4), 1e-6f);
    // (1 * 360) / 7 = 51 whole degrees, not 51.43.
    EXPECT_FLOAT_EQ(libGame::getSinfC(1, 7), std::sin(51 * 3.1415927f / 180));
    EXPECT_FLOAT_EQ(libGame::getNonf(1, 4), 0.25f);
    // A step count of zero gives 0 in each of these helpers, not an infinity or NaN that would
    // spread into positions.
    for (float v : {libGame::getSinfC(3, 0), libGame::getSinf360(3, 0), libGame::getSinf180(3, 0),
                    libGame::getSinf180F(3, 0), libGame::getNonf(3, 0), libGame::getNonfF(3, 0)})
        EXPECT_EQ(v, 0.0f);
    // Angles are in degrees and may lie outside one turn: 420 reads as 60, whose cosine is 0.5.
    EXPECT_NEAR(libGame::getCosf(360 + 60), 0.5f, 1e-6f);
    EXPECT_NEAR(libGame::getSinf(-90), -1.0f, 1e-6f);
}

struct AngleCase {
    CPoint p2;
    int degrees;
};

// Zero degrees points right and 90 points up, where y is smaller. Fractions are cut toward zero
// before a negative angle is brought into 0..359: (110, 95) is 26.57 degrees and gives 26, while
// (110, 101) is -5.71, cut to -5, and gives 355 rather than 354.
TEST(libGameAngles, AngleGetCountsCounterClockwiseOnAYDownScreen) {
    const CPoint p1(100, 100);
    for (auto [p2, degrees] :
         {AngleCase{{110, 100}, 0}, AngleCase{{100, 90}, 90}, AngleCase{{90, 100}, 180},
          AngleCase{{100, 110}, 270}, AngleCase{{110, 95}, 26}, AngleCase{{110, 101}, 355}})
        EXPECT_EQ(libGame::angleGet(p1, p2), degrees) << p2.x << "," << p2.y;
}

// This is the opposite convention to angleGet, whose 0 points right and 90 up. Passing an angle
// from angleGet straight to anglePos therefore moves away from the target.
TEST(libGameAngles, AnglePosGoesLeftAtZeroAndDownAtNinety) {
    const CPoint p(100, 100);
    const CPoint left = libGame::anglePos(p, 0, 10);
    EXPECT_FLOAT_EQ(left.x, 90);
    EXPECT_FLOAT_EQ(left.y, 100);
    const CPoint down = libGame::anglePos(p, 90, 10);
    // The cosine of 90 degrees is not exactly zero in float, so x needs a tolerance.
    EXPECT_NEAR(down.x, 100, 1e-4f);
    EXPECT_FLOAT_EQ(down.y, 110);
    EXPECT_EQ(p, CPoint(100, 100));
}

struct DigitsCase {
    int num;
    int digits;
};

// The sign is not counted. Magnitudes of ten digits give 0 instead of 10, so a caller must treat 0
// as out of range, not as an empty number.
TEST(libGameDigits, KetaGetCountsDigitsOfTheMagnitude) {
    for (auto [num, digits] :
         {DigitsCase{0, 1}, DigitsCase{9, 1}, DigitsCase{-45, 2}, DigitsCase{999999999, 9},
          DigitsCase{1000000000, 0}, DigitsCase{-1000000000, 0}, DigitsCase{INT_MIN, 0}})
        EXPECT_EQ(libGame::KetaGet(num), digits) << num;
}

TEST(libGameDigits, KetaMaxIsTheLargestNumberOfThatManyDigits) {
    EXPECT_EQ(libGame::KetaMax(0), 0);
    EXPECT_EQ(libGame::KetaMax(-3), 0);
    EXPECT_EQ(libGame::KetaMax(1), 9);
    EXPECT_EQ(libGame::KetaMax(9), 999999999);
    // Ten nines do not fit an int, so the result stops at INT_MAX.
    EXPECT_EQ(libGame::KetaMax(10), INT_MAX);
}

TEST(libGameDigits, SortSmallSortsOnlyTheFirstElements) {
    std::vector<int> v{5, 3, 1, 4, 2};
    // The vector is sorted in place and returned by reference. A count of 3 orders 5, 3, 1 and
    // leaves 4, 2 where they were.
    EXPECT_EQ(&libGame::sortSmall(v, 3), &v);
    EXPECT_EQ(v, (std::vector<int>{1, 3, 5, 4, 2}));
    // A negative count sorts the whole vector, whereas 0 sorts nothing and a count beyond the size
    // is cut to the size.
    libGame::sortSmall(v, -1);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> w{2, 1};
    libGame::sortSmall(w, 0);
    EXPECT_EQ(w, (std::vector<int>{2, 1}));
    libGame::sortSmall(w, 50);
    EXPECT_EQ(w, (std::vector<int>{1, 2}));
}

struct ScoreCase {
    int target;
    int shown;
    int next;
};

// One call moves the shown number by a run of ones or twos sized to the gap: a gap of 345 moves
// 111, 1000 moves 222 and 12 moves 2. Downward steps mirror upward ones, so 345 toward 0 shows
// 234.
TEST(libGameDigits, ChgScoreStepsTowardTheTarget) {
    for (auto [target, shown, next] :
         {ScoreCase{5, 5, 5}, ScoreCase{1000, 0, 222}, ScoreCase{0, 7, 6}, ScoreCase{45, 0, 11},
          ScoreCase{100, 0, 22}, ScoreCase{345, 0, 111}, ScoreCase{0, 345, 234}, ScoreCase{12, 0, 2},
          ScoreCase{30, 0, 11}, ScoreCase{-1, 0, -1}})
        EXPECT_EQ(libGame::ChgScore(target, shown), next) << target << " from " << shown;
}

TEST(libGameDigits, ChgScoreMovesOnHugeDifferencesWithoutOvershooting) {
    const int step = libGame::ChgScore(INT_MAX, 0);
    EXPECT_GT(step, 0);
    // The gap here is 4294967295, too large for an int, yet the step must still be the ten-digit
    // run of ones.
    EXPECT_EQ(libGame::ChgScore(INT_MAX, INT_MIN), INT_MIN + 1111111111);
    int shown = INT_MIN;
    // The bound of 1000 turns a step that stalls into a failure instead of an endless loop, and
    // the strict increase inside catches a wrap past INT_MAX.
    for (int i = 0; i < 1000 && shown != INT_MAX; ++i) {
        const int next = libGame::ChgScore(INT_MAX, shown);
        ASSERT_GT(next, shown);
        shown = next;
    }
    EXPECT_EQ(shown, INT_MAX);
}

TEST(libGameHits, BoxesThatShareOnlyAnEdgeHit) {
    const CRect a(0, 0, 10, 10);
    // Touching counts as a hit between boxes: the second box starts at x = 10, exactly where the
    // first ends. A gap of 0.5 is already a miss.
    EXPECT_TRUE(libGame::BoxHitChk(a, CRect(10, 0, 5, 5)));
    EXPECT_TRUE(libGame::BoxHitChk(a, CRect(0, 10, 5, 5)));
    EXPECT_TRUE(libGame::BoxHitChk(a, CRect(2, 2, 1, 1)));
    EXPECT_FALSE(libGame::BoxHitChk(a, CRect(10.5f, 0, 5, 5)));
    EXPECT_FALSE(libGame::BoxHitChk(a, CRect(0, -6, 5, 5)));
    // The point test differs from the box test, as a point on the right edge is outside.
    EXPECT_FALSE(libGame::BoxCheck(CPoint(10, 5), a));
}

TEST(libGameColour, ColorGetSplitsTheChannels) {
    // The colour packs red, green and blue from the high byte down, without alpha, which is passed
    // separately: 0xFF8000 holds 255, 128 and 0.
    const engine::Color c = libGame::ColorGet(0xFF8000, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(libGame::get_1fps(), 1.0f / 60);
}

} // namespace
