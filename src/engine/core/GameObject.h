#pragma once
// A scene object: a name, an own active flag, a parent, ordered children, components
// and a transform. Objects own their children and components; everyone else holds
// Ref<> handles.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    /// Makes an object as a child of `parent`, or as a root of the scene being built
    /// (the active scene outside a build). The returned reference stays valid until
    /// the object is destroyed.
    static GameObject& create(std::string name = "GameObject", GameObject* parent = nullptr);

    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    /// Switching on wakes and enables the components that become active; switching
    /// off disables them.
    void setActive(bool on);
    bool activeInHierarchy() const;

    GameObject* parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: a root of its scene). With
    /// worldPositionStays the world position is kept, otherwise the local one.
    void setParent(GameObject* parent, bool worldPositionStays = false);
    std::size_t childCount() const { return children_.size(); }
    /// The i-th child; i below childCount().
    GameObject& child(std::size_t i) const {
        ENGINE_ASSERT(i < children_.size(), "child index out of range");
        return *children_[i];
    }
    std::size_t siblingIndex() const;
    /// Moves the object to that place among its siblings; an index past the end makes it the last.
    void setSiblingIndex(std::size_t index);
    /// Child by name or by a path of names separated by "/", inactive ones included.
    GameObject* findChild(std::string_view path) const;
    bool isDescendantOf(const GameObject& other) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... A> T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        static_cast<Component&>(ref).framed_ = Component::hasFrameHooks<T>();
        attach(std::move(c));
        return ref;
    }
    /// Attaches a constructed component (awake follows the same rules).
    Component& attach(std::unique_ptr<Component> c);

    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isAlive()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isAlive()) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// True once destroy() was asked for; the object goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Scene;
    GameObject(std::string name, Scene& scene);

    /// Puts `obj` last among the children of `parent`, or last among the roots of
    /// `scene` when parent is null.
    static GameObject& place(std::unique_ptr<GameObject> obj, GameObject* parent, Scene& scene);
    void attachChild(std::unique_ptr<GameObject> child, std::size_t index);
    std::unique_ptr<GameObject> detachFromParent();
    void activationChanged(bool nowActive);
    void wakeComponents();
    void moveToScene(Scene& scene);
    std::vector<Ref<Component>> componentRefs() const;
    void retireTree();

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

} // namespace engine
