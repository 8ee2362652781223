/*
 * A single Mersenne Twister, seeded from the system on first use, feeds both range() and value(),
 * so each draw advances the other's sequence.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(std::random_device{}());
    return e;
}
} // namespace

void seed(std::uint64_t s) { engine().seed(s); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: range(0, 3) draws from 0..2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}

float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine()); }

} // namespace engine::random
