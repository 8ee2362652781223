#pragma once
// The animators of a world that are active and enabled, in creation order. They
// join when enabled and leave when disabled, so the animate phase touches only
// them and never scans the scene.
#include <vector>

#include "engine/core/OrderedRefs.h"
#include "engine/core/World.h"

namespace engine::anim {

class Animator;

class AnimatorList : public WorldExtension {
public:
    /// Registers the animate-phase system of `world`.
    explicit AnimatorList(World& world);

    void add(Animator& a);
    void remove(const Animator& a);
    /// Advances every listed animator that is still active and enabled by dt seconds.
    void advanceAll(float dt);
    std::size_t size() const { return animators_.size(); }

private:
    OrderedRefs<Animator> animators_;
    std::vector<Ref<Animator>> snapshot_; // what this frame advances; reused to spare allocations
};

} // namespace engine::anim
