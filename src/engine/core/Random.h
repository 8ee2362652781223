#pragma once
// The engine's uniform random generator; --seed makes runs repeatable.
#include <cstdint>

namespace engine::random {

void seed(std::uint64_t s);
/// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
/// Uniform float in [0, 1).
float value();

} // namespace engine::random
