#include "game/toolkit/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string floatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    const double d = v;
    char buf[64];
    // Nine significant digits always round-trip a float; find the fewest that do.
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, d);
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, d);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // Plain positional digits, except for very large or very small magnitudes.
    if (exponent >= -5 && exponent < 15)
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), d);
    return buf;
}
