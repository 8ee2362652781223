/*
 * Tells whether a component is live and hands enable changes to Lifecycle, which decides whether a
 * hook runs.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

// The copy starts with no owner, unwoken and with creation order 0, so attach() brings it up as
// new.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), framed_(other.framed_) {}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return isAlive() && enabled_ && owner_ && owner_->isAlive() && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) {
        Lifecycle::enable(*this);
    } else {
        Lifecycle::disable(*this);
    }
}

} // namespace engine
