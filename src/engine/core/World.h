#pragma once
// The running world: loaded scenes, the frame order, destruction and scene loading.
// Everything runs on the main thread. Other modules (routines, tweens, animators,
// rendering) hook into the frame through addSystem().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneEvent.h"

namespace engine {

/// The steps of one frame after update(), in this order.
enum class Phase { Scheduled, Animate, Render, EndOfFrame };

/// State that a module keeps per world (the routine scheduler, the tween list, the
/// animator list …). It lives exactly as long as the world it belongs to.
struct WorldExtension {
    virtual ~WorldExtension() = default;
};

/// A background scene load. Progress stops at kHeldProgress while activation is held back.
struct SceneLoad {
    /// Where progress waits for allowSceneActivation: the build is done, only the
    /// switch to the new scene is left.
    static constexpr float kHeldProgress = 0.9f;

    std::string name;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class World {
public:
    using SceneBuilder = std::function<void()>;
    using SceneListener = std::function<void(const SceneEvent&)>;

    static World& get();
    ~World();

    /// The module state of type T, made on first use as T(World&); T derives from
    /// WorldExtension and usually registers its systems in its constructor.
    template <class T> T& extension() {
        auto it = extensions_.find(typeid(T));
        if (it == extensions_.end()) it = extensions_.emplace(typeid(T), std::make_unique<T>(*this)).first;
        return static_cast<T&>(*it->second);
    }
    /// Destroys every object and forgets every scene and system; for tests.
    static void reset();

    // ---- frame ----
    /// One frame: time, start/update, then the phases, destruction, scene activation.
    void frame(float realDelta);
    /// Runs `fn` every frame in `phase`: lower `order` first, then in the order of
    /// registration. A system added while its phase runs starts with the next frame.
    void addSystem(Phase phase, std::function<void()> fn, int order = 0);

    /// Orders within Phase::Scheduled, as the frame order wants them.
    static constexpr int kOrderInvokes = 0, kOrderTweens = 10, kOrderAudio = 20, kOrderServices = 30;

    // ---- objects ----
    void destroy(Object& o);
    void destroyImmediate(Object& o);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    void dontDestroyOnLoad(GameObject& o);
    /// First active object of that name, persistent scene first.
    GameObject* findByName(std::string_view name) const;
    /// First active-and-enabled component of type T.
    template <class T> T* findObjectOfType() const {
        T* found = nullptr;
        forEachComponent([&](Component& c) {
            if (!found && c.isActiveAndEnabled()) found = dynamic_cast<T*>(&c);
        });
        return found;
    }
    /// Every component of the loaded scenes in update order (persistent first).
    void forEachComponent(const std::function<void(Component&)>& fn) const;
    /// Every root object of the loaded scenes, persistent scene first.
    void forEachRoot(const std::function<void(GameObject&)>& fn) const;

    /// While alive, components added get their awake() when the guard ends, after
    /// the builder has set their fields, as a scene or template load does.
    class AwakeBatch {
    public:
        AwakeBatch();
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;
    };

    // ---- scenes ----
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    /// Replaces the current scene at the end of this frame.
    void loadScene(const std::string& name);
    /// Loads in the background; see SceneLoad.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    /// While `hold` answers true for a background load's scene, the load stays short of
    /// its held progress (assets still on their way: app/LateAssets.h).
    void holdLoadsWhile(std::function<bool(const std::string&)> hold) { holdLoad_ = std::move(hold); }
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    /// Names of the loaded scenes, the active one first (the persistent one is not listed).
    std::vector<std::string> loadedSceneNames() const;
    void addSceneListener(SceneListener l) { sceneListeners_.push_back(std::move(l)); }

    /// Application pause notifications reach every component.
    void notifyPause(bool paused);

    // ---- internals used by GameObject ----
    Scene& creationScene();
    /// The one counter behind Component::creationOrder().
    std::uint64_t nextCreationOrder() { return ++lastCreationOrder_; }
    bool batchingAwakes() const { return batchDepth_ > 0; }
    void queueAwake(Component& c) { awakeQueue_.emplace_back(&c); }

private:
    World();
    void clearObjects();
    void runUpdate();
    void runStarts(const std::vector<Ref<Component>>& list);
    void flushDestroyed();
    void activatePending();
    void activate(const std::string& name, LoadMode mode);
    void bury(std::unique_ptr<GameObject> o);
    void buryComponent(Component& c);
    void notifyScene(SceneAction action, const std::string& name, LoadMode mode);
    void drainAwakeQueue();

    /// What one instantiate gathers while it copies: originals' ids to the copies',
    /// and the copied components in hierarchy order.
    struct Copying {
        RefRemap remap;
        std::vector<Component*> components;
    };
    std::unique_ptr<GameObject> copyTree(const GameObject& src, Scene& scene, Copying& job);
    void copyComponents(const GameObject& src, GameObject& dst, Copying& job);
    /// Re-points the copies' handles and lists them in `scene` as the newest creations.
    void enlistCopies(const Copying& job, Scene& scene);
    /// Wakes a subtree in hierarchy order, as a freshly loaded template does.
    void wakeTree(GameObject& o);

    std::map<std::type_index, std::unique_ptr<WorldExtension>> extensions_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::map<std::string, SceneBuilder> builders_;
    struct System {
        int order;
        std::function<void()> fn;
    };
    std::map<Phase, std::vector<System>> systems_;
    std::function<bool(const std::string&)> holdLoad_;
    std::vector<SceneListener> sceneListeners_;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::string pendingDirect_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::vector<Ref<Component>> awakeQueue_;
    int batchDepth_ = 0;
    std::uint64_t lastCreationOrder_ = 0;
};

/// Shorthands for the game code.
inline void destroy(Object& o) { World::get().destroy(o); }
inline void destroyImmediate(Object& o) { World::get().destroyImmediate(o); }

} // namespace engine
