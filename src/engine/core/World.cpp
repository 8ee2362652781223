/*
 * Drives the game frame by frame and governs how objects and scenes come into being and go away. A
 * frame advances the clock, starts and updates components, runs the registered systems phase by
 * phase, then carries out queued destruction and scene switches. Game code called on the way often
 * leaves requests behind (the destroy queue, pending loads, the awake queue) for a later step, so
 * the order of steps matters. Such code can also change the lists being walked, which is why many
 * loops go over copied handles and test them again before use.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RefRemap.h"
#include "engine/core/TimeControl.h"

namespace engine {
namespace {
std::unique_ptr<World>& instance() {
    static std::unique_ptr<World> w;
    return w;
}

// Runs the disable and destroy hooks of a subtree while its handles still work.
void sayGoodbye(GameObject& o, const std::function<void(Component&)>& hook) {
    // A component destroyed by an earlier hook is skipped, and one added by a hook is not visited.
    // The children are listed after the object's own hooks ran, so they reflect what those hooks
    // changed.
    std::vector<Ref<Component>> comps;
    for (auto& c : o.components())
        comps.emplace_back(c.get());
    for (auto& r : comps)
        if (r) hook(*r);
    std::vector<Ref<GameObject>> kids;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        kids.emplace_back(&o.child(i));
    for (auto& k : kids)
        if (k) sayGoodbye(*k, hook);
}
} // namespace

World::World()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>("")) {}

World::~World() { clearObjects(); }

// Objects go before the module state that their destructors may still reach.
void World::clearObjects() {
    // Leaves both scene pointers null, so no frame can run on this world afterwards; reset() puts
    // a new world in its place at once.
    active_.reset();
    persistent_.reset();
    graveyard_.clear();
    componentGraveyard_.clear();
}

World& World::get() {
    auto& w = instance();
    if (!w) w.reset(new World());
    return *w;
}

void World::reset() {
    auto& w = instance();
    // Tear the objects down while the old world is still the current one.
    if (w) w->clearObjects();
    // The new world is stored before the old one is deleted, so an old extension whose destructor
    // calls get() already reaches the new world.
    w.reset(new World());
    detail::resetTime();
}

void World::addSystem(Phase phase, std::function<void()> fn, int order) {
    auto& list = systems_[phase];
    // upper_bound lands behind entries of equal order, which keeps them in registration order:
    // with 0, 10, 10, 20 in the list, another 10 goes in just before the 20.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const System& s) { return o < s.order; });
    list.insert(at, System{order, std::move(fn)});
}

Scene& World::creationScene() { return building_ ? *building_ : *active_; }

// ---------------------------------------------------------------- frame

void World::frame(float realDelta) {
    detail::advanceTime(realDelta);
    runUpdate();
    for (Phase p : {Phase::Scheduled, Phase::Animate, Phase::Render, Phase::EndOfFrame}) {
        // A module may register while its phase runs (its first use inside a
        // callback); the copy keeps this pass safe, the newcomer runs next frame.
        const std::vector<System> pass = systems_[p];
        for (const System& s : pass)
            s.fn();
    }
    flushDestroyed();
    // Progress jumps from 0 to 0.9 in one go unless the hold callback objects. A load that is not
    // held and may activate can therefore go live at the end of the very frame that asked for it.
    for (auto& load : loads_)
        if (load->progress < SceneLoad::kHeldProgress && !(holdLoad_ && holdLoad_(load->name)))
            load->progress = SceneLoad::kHeldProgress;
    activatePending();
    // Freed last, so an object destroyed from inside its own callback keeps its memory until that
    // callback has long returned.
    graveyard_.clear();
    componentGraveyard_.clear();
}

void World::runUpdate() {
    persistent_->sweepComponents();
    active_->sweepComponents();
    // Only components with a start() or update() of their own take part.
    std::vector<Ref<Component>> list = persistent_->framed_.snapshot();
    // Both lists are taken before the first start() runs, so a component created during this pass
    // waits for the next frame.
    const std::vector<Ref<Component>> scene = active_->framed_.snapshot();
    list.insert(list.end(), scene.begin(), scene.end());
    runStarts(list);
    for (auto& r : list) {
        Component* c = r.get();
        // A component enabled by another's update() missed runStarts() above; the started_ test
        // holds it back until the next frame, so start() comes before update().
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

void World::runStarts(const std::vector<Ref<Component>>& list) {
    for (auto& r : list) {
        Component* c = r.get();
        if (c && c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
}

// ---------------------------------------------------------------- objects

void World::destroy(Object& o) {
    if (auto* go = dynamic_cast<GameObject*>(&o)) go->destroyPending_ = true;
    // Queues a handle, not a pointer: an object destroyed by other means before the flush is then
    // simply passed over.
    destroyQueue_.emplace_back(&o);
}

void World::destroyImmediate(Object& o) {
    if (auto* go = dynamic_cast<GameObject*>(&o)) {
        // The whole subtree is disabled before the first destroy hook runs.
        sayGoodbye(*go, Lifecycle::disable);
        sayGoodbye(*go, Lifecycle::destroyed);
        // A hook may have destroyed this very object; it is then buried already and must not be
        // detached a second time.
        if (!go->isAlive()) return;
        go->retireTree();
        bury(go->detachFromParent());
    } else if (auto* c = dynamic_cast<Component*>(&o)) {
        buryComponent(*c);
    }
}

void World::buryComponent(Component& c) {
    Lifecycle::disable(c);
    Lifecycle::destroyed(c);
    if (!c.isAlive()) return;
    c.retireNow();
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    // Ownership moves out first, so the erase drops an empty pointer and the component itself
    // lives on in the graveyard.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
}

void World::bury(std::unique_ptr<GameObject> o) { graveyard_.push_back(std::move(o)); }

void World::flushDestroyed() {
    // Destruction may queue more destruction; take the queue in rounds.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (Object* o = r.get()) destroyImmediate(*o);
    }
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : creationScene();
    Copying job;
    std::unique_ptr<GameObject> copy = copyTree(original, scene, job);
    // Handles are re-pointed only once the full tree is copied, because a component may refer to a
    // later sibling whose copy has no id before that. Waking comes last, when the copy has its
    // place in the hierarchy.
    enlistCopies(job, scene);
    GameObject& placed = GameObject::place(std::move(copy), parent, scene);
    wakeTree(placed);
    return placed;
}

// The copy belongs to `scene` but is in none of its lists until enlisted and placed.
std::unique_ptr<GameObject> World::copyTree(const GameObject& src, Scene& scene, Copying& job) {
    std::unique_ptr<GameObject> dst(new GameObject(src.name_, scene));
    job.remap.add(src.id(), dst->id());
    dst->activeSelf_ = src.activeSelf_;
    dst->transform_ = src.transform_;
    copyComponents(src, *dst, job);
    for (auto& ch : src.children_) {
        if (!ch->isAlive()) continue;
        std::unique_ptr<GameObject> kid = copyTree(*ch, scene, job);
        kid->parent_ = dst.get();
        dst->children_.push_back(std::move(kid));
    }
    return dst;
}

void World::copyComponents(const GameObject& src, GameObject& dst, Copying& job) {
    for (auto& c : src.components_) {
        if (!c->isAlive()) continue;
        std::unique_ptr<Component> copy = c->clone();
        // A component left out here gets no entry in the remap, so copied handles to it keep
        // pointing at the original.
        if (!copy) {
            log::warning(std::string("instantiate: ") + c->typeName() + " on " + src.name_ +
                         " cannot be copied and is left out");
            continue;
        }
        job.remap.add(c->id(), copy->id());
        copy->owner_ = &dst;
        job.components.push_back(copy.get());
        dst.components_.push_back(std::move(copy));
    }
}

void World::enlistCopies(const Copying& job, Scene& scene) {
    for (Component* c : job.components) {
        c->remapRefs(job.remap);
        // Numbers follow hierarchy order: if the last one given was 41, three copied components
        // get 42, 43 and 44.
        c->creationOrder_ = nextCreationOrder();
        scene.addComponent(*c);
    }
}

void World::wakeTree(GameObject& o) {
    // An inactive object ends the descent, so nothing below it is woken either.
    if (!o.activeInHierarchy()) return;
    o.wakeComponents();
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : o.children_)
        kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) wakeTree(*k);
}

void World::dontDestroyOnLoad(GameObject& o) {
    GameObject* root = &o;
    while (root->parent_)
        root = root->parent_;
    if (root != &o)
        log::warning("dontDestroyOnLoad: " + o.name_ + " is not a root; its root " + root->name_ +
                     " is kept instead");
    // Without this return, a tree that is already persistent would be detached and appended again,
    // changing its place among the roots.
    if (&root->scene() == persistent_.get()) return;
    auto self = root->detachFromParent();
    persistent_->roots_.push_back(std::move(self));
    root->moveToScene(*persistent_);
}

GameObject* World::findByName(std::string_view name) const {
    // Depth first: a match deep under the first child wins over the second child itself. An
    // inactive or dead object hides its whole subtree.
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        if (!o.activeSelf_ || !o.isAlive()) return nullptr;
        if (o.name_ == name) return &o;
        for (auto& ch : o.children_)
            if (GameObject* f = search(*ch)) return f;
        return nullptr;
    };
    for (Scene* s : {persistent_.get(), active_.get()})
        for (auto& r : s->roots_)
            if (GameObject* f = search(*r)) return f;
    return nullptr;
}

void World::forEachComponent(const std::function<void(Component&)>& fn) const {
    for (Scene* s : {persistent_.get(), active_.get()}) {
        // The full list is pruned only now and then, so it can hold dead handles; the get() below
        // filters them out.
        const auto list = s->components_.snapshot();
        for (auto& r : list)
            if (Component* c = r.get()) fn(*c);
    }
}

void World::forEachRoot(const std::function<void(GameObject&)>& fn) const {
    for (Scene* s : {persistent_.get(), active_.get()}) {
        std::vector<Ref<GameObject>> roots;
        for (auto& r : s->roots_)
            roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) fn(*r);
    }
}

void World::notifyPause(bool paused) {
    forEachComponent([&](Component& c) {
        // Disabled components and those on inactive objects are not told.
        if (c.isActiveAndEnabled()) c.onApplicationPause(paused);
    });
}

// ---------------------------------------------------------------- batches of awake

World::AwakeBatch::AwakeBatch() { ++World::get().batchDepth_; }
World::AwakeBatch::~AwakeBatch() {
    World& w = World::get();
    // Batches nest, and only the end of the outermost one wakes the queue.
    if (--w.batchDepth_ == 0) w.drainAwakeQueue();
}

void World::drainAwakeQueue() {
    while (!awakeQueue_.empty()) {
        auto queue = std::move(awakeQueue_);
        awakeQueue_.clear();
        // An awake() may open a batch of its own, which drains newly queued components before this
        // round goes on; hence the local queue and the awoken_ test.
        for (auto& r : queue)
            if (Component* c = r.get(); c && !c->awoken_) Lifecycle::bringUp(*c);
    }
}

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool World::hasScene(const std::string& name) const { return builders_.count(name) > 0; }

void World::loadScene(const std::string& name) {
    // Of several calls in one frame the last name wins, though listeners hear of each call.
    pendingDirect_ = name;
    notifyScene(SceneAction::Load, name, LoadMode::Direct);
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    // The list shares ownership with the caller, so dropping the returned pointer does not cancel
    // the load.
    loads_.push_back(load);
    notifyScene(SceneAction::Load, name, LoadMode::Background);
    return load;
}

std::vector<std::string> World::loadedSceneNames() const { return {active_->name()}; }

void World::activatePending() {
    if (!pendingDirect_.empty()) {
        const std::string name = std::move(pendingDirect_);
        // A moved-from string has unspecified content. Clearing it before activate() also lets a
        // loadScene() made by the builder stand for the next frame.
        pendingDirect_.clear();
        activate(name, LoadMode::Direct);
    }
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        auto load = loads_[i];
        // A load that is not ready does not block later ones: with A held back and B ready, B goes
        // live and A stays listed.
        if (load->progress < SceneLoad::kHeldProgress || !load->allowSceneActivation) continue;
        // Removed before activate(), whose builder may add loads and so move the list; the local
        // pointer keeps the load and its name alive.
        loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
        load->progress = 1.0f;
        load->isDone = true;
        activate(load->name, LoadMode::Background);
        return; // one activation a frame; the others wait for the next
    }
}

void World::activate(const std::string& name, LoadMode mode) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log::error("scene " + name + " is not registered; staying in " + active_->name());
        return;
    }
    // Tear down the old scene while its handles still work, then free it.
    std::vector<Ref<GameObject>> roots;
    // destroyImmediate() detaches each root, so walking roots_ directly would change the list
    // underfoot.
    for (auto& r : active_->roots_)
        roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) destroyImmediate(*r);
    active_ = std::make_unique<Scene>(name);
    building_ = active_.get();
    {
        // The batch closes after building_ is cleared, so awake() runs once the builder has
        // finished, and before listeners hear of the activation.
        AwakeBatch batch;
        it->second();
        building_ = nullptr;
    }
    notifyScene(SceneAction::Activate, name, mode);
}

void World::notifyScene(SceneAction action, const std::string& name, LoadMode mode) {
    const SceneEvent event{action, name, mode};
    for (auto& l : sceneListeners_)
        l(event);
}

} // namespace engine
