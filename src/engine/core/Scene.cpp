#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { roots_.clear(); }

void Scene::addComponent(Component& c) {
    if (c.serial_ < lastSerial_) outOfOrder_ = true;
    lastSerial_ = std::max(lastSerial_, c.serial_);
    components_.emplace_back(&c);
}

void Scene::removeComponent(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const Ref<Component>& r) { return r.get() == &c; });
    if (it != components_.end()) components_.erase(it);
}

void Scene::sortComponents() {
    std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
    if (!outOfOrder_) return;
    std::stable_sort(components_.begin(), components_.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) { return a->serial_ < b->serial_; });
    outOfOrder_ = false;
}

} // namespace engine
