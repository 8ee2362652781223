#pragma once
// The per-world list of running tweens, sequences and delayed calls.
//
// Frame rule: the list advances once a frame in the scheduled phase, each entry by
// that frame's delta (scaled, or unscaled when it ignores the time scale). An entry
// made before the list's pass of a frame — in update(), start(), a routine step —
// takes its first step in that same pass with that frame's delta; one made during
// the pass (in a tween callback) or later in the frame takes it in the next frame.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenState.h"

namespace engine::tween {

class TweenList : public WorldExtension {
public:
    explicit TweenList(World& world);
    /// Handles kept past the world read as no longer active.
    ~TweenList() override;

    void add(std::shared_ptr<TweenState> s);
    void killTweensOf(ObjectId target);
    std::size_t activeCount() const;

private:
    void advance();

    std::vector<std::shared_ptr<TweenState>> running_;
};

} // namespace engine::tween
