// libGame: ratios, sine waves, angles, digits and counting.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/toolkit/Trunc.h"
#include "game/toolkit/libGame.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;

// (ctt * span) / max in whole numbers, truncating; 0 for a zero divisor.
int wholeDegrees(int ctt, int span, int max) {
    if (max == 0) return 0;
    return static_cast<int>(static_cast<std::int64_t>(ctt) * span / max);
}

float radians(int rot) { return static_cast<float>(rot % 360) * kDegToRad; }

int digitCount(std::int64_t a) {
    int k = 1;
    for (; a >= 10; a /= 10)
        ++k;
    return k;
}
} // namespace

float libGame::getNonf(int ctt, int max) {
    return max == 0 ? 0.0f : static_cast<float>(ctt) / static_cast<float>(max);
}

float libGame::getNonfF(float ctt, float max) { return max == 0 ? 0.0f : ctt / max; }

float libGame::getSinfC(int ctt, int max) {
    return std::sin(static_cast<float>(wholeDegrees(ctt, 360, max)) * kPi / 180.0f);
}

float libGame::getSinf360(int ctt, int max) {
    return std::sin(static_cast<float>(wholeDegrees(ctt, 360, max)) * kPi / 360.0f);
}

float libGame::getSinf180(int ctt, int max) {
    return std::sin(static_cast<float>(wholeDegrees(ctt, 180, max)) * kPi / 360.0f);
}

float libGame::getSinf180F(float ctt, float max) {
    return max == 0 ? 0.0f : std::sin(ctt * 180.0f / max * kPi / 360.0f);
}

float libGame::getCosf(int rot) { return std::cos(radians(rot)); }

float libGame::getSinf(int rot) { return std::sin(radians(rot)); }

CPoint libGame::anglePos(const CPoint& pos, int rot, float len) {
    const float a = radians(rot);
    return {pos.x - std::cos(a) * len, pos.y + std::sin(a) * len};
}

int libGame::angleGet(const CPoint& p1, const CPoint& p2) {
    const float rad = std::atan2(-(p2.y - p1.y), p2.x - p1.x);
    const int d = truncToInt(rad * 180.0f / kPi);
    return d < 0 ? d + 360 : d;
}

int libGame::KetaGet(int num) {
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(num));
    return a >= 1000000000 ? 0 : digitCount(a);
}

int libGame::KetaMax(int keta) {
    if (keta <= 0) return 0;
    if (keta >= 10) return INT_MAX;
    int v = 1;
    for (int i = 0; i < keta; ++i)
        v *= 10;
    return v - 1;
}

std::vector<int>& libGame::sortSmall(std::vector<int>& push, int len) {
    const std::size_t n = len < 0 ? push.size() : std::min(push.size(), static_cast<std::size_t>(len));
    std::sort(push.begin(), push.begin() + static_cast<std::ptrdiff_t>(n));
    return push;
}

// The step is the repunit of the difference's digit count (1, 11, 111 ...), a fifth
// of it when the difference is under twice the repunit. It never overshoots the
// target. Differences of ten digits, which the digit count of KetaGet would leave
// standing, count with the ten-digit repunit.
int libGame::ChgScore(int sc, int np) {
    if (sc == np) return sc;
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(sc) - np);
    std::int64_t b = 0;
    for (int i = digitCount(a); i > 0; --i)
        b = b * 10 + 1;
    const std::int64_t step = (a < 2 * b && b >= 11) ? b / 5 : b;
    return static_cast<int>(sc > np ? np + step : np - step);
}
