/*
 * Keeps the object tree and passes changes in it on to components. Each object is owned by one
 * list, its parent's children or its scene's roots, and moving it means taking it out of one and
 * handing the pointer to another. Activity is derived by walking up the parents, so setActive and
 * setParent compare it before and after a change and run hooks only when it differs.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

// Members would otherwise be destroyed in reverse declaration order, components before children.
// Clearing by hand puts children first, while this object's components and transform still exist.
GameObject::~GameObject() {
    // Children and components go with their owner; their ids end with them.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::create(std::string name, GameObject* parent) {
    World& world = World::get();
    Scene& scene = parent ? parent->scene() : world.creationScene();
    return place(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)), parent, scene);
}

// With a parent, the scene argument goes unused, since attachChild takes the parent's scene. A
// root needs parent_ to be null already, as it is after construction or detachFromParent.
GameObject& GameObject::place(std::unique_ptr<GameObject> obj, GameObject* parent, Scene& scene) {
    GameObject& ref = *obj;
    if (parent) {
        parent->attachChild(std::move(obj), parent->children_.size());
    } else {
        scene.roots_.push_back(std::move(obj));
    }
    return ref;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (on == activeSelf_) return;
    const bool before = activeInHierarchy();
    activeSelf_ = on;
    const bool after = activeInHierarchy();
    // Under an inactive ancestor both values are false, so only the flag changes and no hook runs.
    if (before != after) activationChanged(after);
}

// Brings up (or disables) every component of this subtree whose activity
// changed. Handles are re-read after each hook because a hook may destroy things.
void GameObject::activationChanged(bool nowActive) {
    Ref<GameObject> self(this);
    const std::vector<Ref<Component>> comps = componentRefs();
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !self) continue;
        if (nowActive) {
            Lifecycle::bringUp(*c);
        } else {
            Lifecycle::disable(*c);
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_)
        kids.emplace_back(ch.get());
    // A child whose own flag is off was inactive before and stays so, which lets its whole subtree
    // be skipped.
    for (auto& k : kids)
        if (k && k->activeSelf_) k->activationChanged(nowActive);
}

// The owner, creation order and scene entry are set before bringUp, because that may run hooks
// which rely on them.
Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->owner_ = this;
    c->creationOrder_ = World::get().nextCreationOrder();
    components_.push_back(std::move(c));
    scene_->addComponent(ref);
    Lifecycle::bringUp(ref);
    return ref;
}

void GameObject::wakeComponents() {
    const std::vector<Ref<Component>> comps = componentRefs();
    for (auto& ref : comps)
        if (Component* c = ref.get()) Lifecycle::bringUp(*c);
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = siblingIndex();
    // The limit is the last index, since the list is one shorter once the item is out. With A, B,
    // C, moving A to 5 gives index 2, and inserting at 2 into B, C yields B, C, A.
    index = std::min(index, list.size() - 1);
    auto item = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

// The returned pointer is the sole owner, so dropping it destroys the object. scene_ is left as it
// was, which lets setParent place the object as a root of the same scene.
std::unique_ptr<GameObject> GameObject::detachFromParent() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    ENGINE_ASSERT(it != list.end(), "an object missing from its parent's children or its scene's roots");
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

// The scene is switched before insertion, and only when it differs. An index past the end appends.
void GameObject::attachChild(std::unique_ptr<GameObject> child, std::size_t index) {
    child->parent_ = this;
    if (child->scene_ != scene_) child->moveToScene(*scene_);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Without this check the subtree would own itself in a loop cut off from the scene, and walks
    // up the parents would never end.
    if (parent && (parent == this || parent->isDescendantOf(*this))) {
        log::error("setParent: " + name_ + " cannot become a child of its own descendant");
        return;
    }
    const bool before = activeInHierarchy();
    // Read before the move, because the same local position can mean another world position under
    // the new parent.
    const Vec2 world = transform_.worldPosition();
    place(detachFromParent(), parent, *scene_);
    if (worldPositionStays) transform_.setWorldPosition(world);
    const bool after = activeInHierarchy();
    if (before != after) activationChanged(after);
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && ch->isAlive()) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // For "arm/hand" the first pass matches "arm" and leaves "hand"; the second finds no slash
        // and empties the path, ending the loop. An empty path never enters the loop and gives
        // null.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

std::vector<Ref<Component>> GameObject::componentRefs() const {
    std::vector<Ref<Component>> refs;
    refs.reserve(components_.size());
    for (auto& c : components_)
        refs.emplace_back(c.get());
    return refs;
}

// scene_ must still name the old scene while components are taken out of it, so it changes only
// after the loop. Children follow recursively.
void GameObject::moveToScene(Scene& scene) {
    for (auto& c : components_) {
        scene_->removeComponent(*c);
        scene.addComponent(*c);
    }
    scene_ = &scene;
    for (auto& ch : children_)
        ch->moveToScene(scene);
}

// Ends the ids of the whole subtree, children first, without freeing memory. The destructors may
// retire again later, which does nothing once the id is null.
void GameObject::retireTree() {
    for (auto& ch : children_)
        ch->retireTree();
    for (auto& c : components_)
        c->retireNow();
    retire();
}

} // namespace engine
