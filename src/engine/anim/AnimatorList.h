#pragma once
// The animators of a world that are active and enabled, in creation order. They
// join when enabled and leave when disabled, so the animate phase touches only
// them and never scans the scene.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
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
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t order;
        Ref<Animator> animator;
    };
    /// Where an animator of that creation order is, or would go.
    std::vector<Entry>::iterator slot(std::uint64_t order);

    std::vector<Entry> entries_;  // by creation order
    std::vector<Entry> snapshot_; // what this frame advances; reused to spare allocations
};

} // namespace engine::anim
