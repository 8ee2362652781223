#pragma once
// Float to int, truncating toward zero. Values beyond the int range saturate and
// NaN reads as 0, where a plain cast would be undefined.
#include <climits>
#include <cmath>

inline int truncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}
