#include "engine/anim/AnimatorList.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine::anim {
AnimatorList::AnimatorList(World& world) {
    world.addSystem(Phase::Animate, [this] { advanceAll(Time::deltaTime()); });
}

std::vector<AnimatorList::Entry>::iterator AnimatorList::slot(std::uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, std::uint64_t o) { return e.order < o; });
}

void AnimatorList::add(Animator& a) {
    auto it = slot(a.creationOrder());
    if (it != entries_.end() && it->order == a.creationOrder()) return;
    entries_.insert(it, Entry{a.creationOrder(), Ref<Animator>(a)});
}

void AnimatorList::remove(const Animator& a) {
    auto it = slot(a.creationOrder());
    if (it != entries_.end() && it->order == a.creationOrder()) entries_.erase(it);
}

void AnimatorList::advanceAll(float dt) {
    // An animator may switch objects (and so other animators) on or off while it
    // plays: walk a copy, and re-check each one when its turn comes.
    std::erase_if(entries_, [](const Entry& e) { return !e.animator; });
    snapshot_ = entries_;
    for (const Entry& e : snapshot_)
        if (Animator* a = e.animator.get(); a && a->isActiveAndEnabled()) a->advance(dt);
}

} // namespace engine::anim
