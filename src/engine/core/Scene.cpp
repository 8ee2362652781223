#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { roots_.clear(); }

void Scene::addComponent(Component& c) {
    if (c.serial_ < lastSerial_) outOfOrder_ = true;
    lastSerial_ = std::max(lastSerial_, c.serial_);
    components_.emplace_back(&c);
    if (c.framed_) framed_.emplace_back(&c);
    ++addedSinceSweep_;
}

void Scene::removeComponent(Component& c) {
    for (auto* list : {&components_, &framed_}) {
        auto it =
            std::find_if(list->begin(), list->end(), [&](const Ref<Component>& r) { return r.get() == &c; });
        if (it != list->end()) list->erase(it);
    }
}

void Scene::sortComponents() {
    const auto dead = [](const Ref<Component>& r) { return !r; };
    std::erase_if(framed_, dead);
    // Every dead handle was added since the last sweep, so this bounds them to a
    // share of the list while the sweep costs little per frame.
    if (outOfOrder_ || addedSinceSweep_ > 64 + components_.size() / 4) {
        std::erase_if(components_, dead);
        addedSinceSweep_ = 0;
    }
    if (!outOfOrder_) return;
    const auto bySerial = [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->serial_ < b->serial_;
    };
    std::stable_sort(components_.begin(), components_.end(), bySerial);
    std::stable_sort(framed_.begin(), framed_.end(), bySerial);
    outOfOrder_ = false;
}

} // namespace engine
