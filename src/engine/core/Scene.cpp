#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

void Scene::addComponent(Component& c) {
    components_.add(c);
    if (c.framed_) framed_.add(c);
    ++addedSinceSweep_;
}

void Scene::removeComponent(Component& c) {
    components_.remove(c);
    framed_.remove(c);
}

void Scene::sweepComponents() {
    framed_.prune();
    // Every dead handle was added since the last sweep, so this bounds them to a
    // share of the list while the sweep costs little per frame.
    if (addedSinceSweep_ > 64 + components_.size() / 4) {
        components_.prune();
        addedSinceSweep_ = 0;
    }
}

} // namespace engine
