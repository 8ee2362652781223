#pragma once
// Only the world advances the clock.

namespace engine::detail {
void advanceTime(float realDelta);
void resetTime();
} // namespace engine::detail
