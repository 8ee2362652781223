#include "engine/anim/AnimatorList.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine::anim {
AnimatorList::AnimatorList(World& world) {
    world.addSystem(Phase::Animate, [this] { advanceAll(Time::deltaTime()); });
}

void AnimatorList::add(Animator& a) { animators_.add(a); }

void AnimatorList::remove(const Animator& a) { animators_.remove(a); }

void AnimatorList::advanceAll(float dt) {
    // An animator may switch objects (and so other animators) on or off while it
    // plays: walk a copy, and re-check each one when its turn comes.
    animators_.prune();
    animators_.snapshot(snapshot_);
    for (const Ref<Animator>& r : snapshot_)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->advance(dt);
}

} // namespace engine::anim
