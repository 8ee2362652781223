#pragma once
// A loaded scene: its root objects and its components in creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/OrderedRefs.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    /// The i-th root object; i below rootCount().
    GameObject& root(std::size_t i) const {
        ENGINE_ASSERT(i < roots_.size(), "root index out of range");
        return *roots_[i];
    }

private:
    friend class GameObject;
    friend class World;

    void addComponent(Component& c);
    void removeComponent(Component& c);
    /// Drops handles of destroyed components: the frame's list every time, the full
    /// list only now and then, since only lookups read it.
    void sweepComponents();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    OrderedRefs<Component> components_;
    OrderedRefs<Component> framed_; // those with start() or update()
    std::size_t addedSinceSweep_ = 0;
};

} // namespace engine
