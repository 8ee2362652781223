/*
 * Turns the elapsed share of a tween into its eased share, clamping the input to 0..1 first.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"

namespace engine::tween {

float evaluate(Ease ease, float u) {
    constexpr float kHalfPi = 1.57079632679f;
    u = std::clamp(u, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return u;
    case Ease::InSine: return 1.0f - std::cos(u * kHalfPi);
    case Ease::OutSine: return std::sin(u * kHalfPi);
    // Slows towards the end: u = 0.5 already gives 0.5 * 1.5 = 0.75.
    case Ease::OutQuad: return u * (2.0f - u);
    }
    return u;
}

} // namespace engine::tween
