/*
 * Guards the hooks with awoken_ and enabledCalled_, both updated before the hook runs, so a hook
 * that leads back here does not start itself again.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Lifecycle::bringUp(Component& c) {
    if (!c.owner_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        World& world = World::get();
        if (world.batchingAwakes()) {
            world.queueAwake(c);
            return;
        }
        Ref<Component> self(c);
        c.awoken_ = true;
        c.awake();
        // awake() may have destroyed the component, so c is touched again only while the handle
        // resolves.
        if (!self) return;
    }
    // A disabled component still wakes; enable() then returns without calling onEnable().
    enable(c);
}

void Lifecycle::enable(Component& c) {
    if (!c.awoken_ || !c.enabled_ || c.enabledCalled_ || !c.owner_ || !c.owner_->activeInHierarchy()) return;
    c.enabledCalled_ = true;
    c.onEnable();
}

void Lifecycle::disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Lifecycle::destroyed(Component& c) {
    if (c.awoken_ && c.isAlive()) c.onDestroy();
}

} // namespace engine
