#pragma once
// Behaviour attached to a scene object. The engine calls the hooks below in the
// frame order of World; a component is copied through clone() when its object is
// instantiated, and re-points its handles into the copy through remapRefs().
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RefRemap.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    /// The object this component is attached to (it must be attached).
    GameObject& gameObject() const {
        ENGINE_ASSERT(owner_, "a component used before it was attached to an object");
        return *owner_;
    }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// The order in which components were made, unique in the world: later ones
    /// higher, a copy (instantiate) a new creation; 0 until attached to an object.
    std::uint64_t creationOrder() const { return creationOrder_; }

    /// The type name used in log lines ("libSound", "Image" …).
    virtual const char* typeName() const { return "Component"; }

    /// Called once, when the component first exists on an active object.
    virtual void awake() {}
    /// Called once, before the component's first update.
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// The application went to the background (true) or came back (false).
    virtual void onApplicationPause(bool /*paused*/) {}

    /// A copy for instantiate; components that may sit in templates override it
    /// (usually as `return cloneAs(*this);`). nullptr: not copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    /// Re-point handles that lead into a copied subtree at the copies.
    virtual void remapRefs(const RefRemap& /*remap*/) {}

    /// Whether components of type T may do something in start() or update(): false
    /// only when T takes both from Component unchanged (pictures, colliders, animators),
    /// and such components stay out of the frame's walk. A hook that is hidden or
    /// overloaded counts as its own.
    template <class T> static constexpr bool hasFrameHooks() {
        constexpr bool baseStart = requires {
            requires std::is_same_v<decltype(&T::start), void (Component::*)()>;
        };
        constexpr bool baseUpdate = requires {
            requires std::is_same_v<decltype(&T::update), void (Component::*)()>;
        };
        return !(baseStart && baseUpdate);
    }

protected:
    template <class T> static std::unique_ptr<Component> cloneAs(const T& self) {
        return std::make_unique<T>(self);
    }

private:
    friend class GameObject;
    friend class World;
    friend class Scene;
    friend class Lifecycle;
    void retireNow() { retire(); }

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran and onDisable has not
    bool framed_ = true;         // start() or update() may do something (hasFrameHooks)
    std::uint64_t creationOrder_ = 0;
};

} // namespace engine
