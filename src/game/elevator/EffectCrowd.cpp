/*
 * Keeps recent landings by time and place; crowded records none itself, so callers report through
 * landed.
 */
#include "game/elevator/EffectCrowd.h"

#include <algorithm>

#include "engine/core/Time.h"

bool EffectCrowd::crowded(engine::Vec3 pos) {
    const double now = engine::Time::unscaledTime();
    std::erase_if(recent_, [now](const Landing& l) { return now - l.at >= SECONDS; });
    return std::any_of(recent_.begin(), recent_.end(), [&](const Landing& l) {
        // At 120 by 160 units the distance is exactly 200, not crowded.
        const float dx = l.pos.x - pos.x, dy = l.pos.y - pos.y;
        return dx * dx + dy * dy < RADIUS * RADIUS;
    });
}

void EffectCrowd::landed(engine::Vec3 pos) { recent_.push_back({pos, engine::Time::unscaledTime()}); }
