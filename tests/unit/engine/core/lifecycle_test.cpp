/*
 * Pins down when the World calls a component's hooks, and what object lifetime, scene loads,
 * lookups and copies do around those calls. Probe components append "tag.hook" to the shared list
 * calls, and the tests compare that list, order included, after stepping frames by hand with
 * World::frame. Creation and activation act within the call, while destroy() and loadScene() wait
 * for a frame. Many tests therefore clear the list between setup and the step they are about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;

namespace {

// Global so that a component can log without being handed a target. It outlives a test, which is
// why WorldTest::SetUp empties it.
std::vector<std::string> calls;

// Logs its hooks under its tag. The tag is a plain member, so a clone logs under the same name
// until a test changes it.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void awake() override { calls.push_back(tag + ".awake"); }
    void start() override { calls.push_back(tag + ".start"); }
    void update() override { calls.push_back(tag + ".update"); }
    void onEnable() override { calls.push_back(tag + ".enable"); }
    void onDisable() override { calls.push_back(tag + ".disable"); }
    void onDestroy() override { calls.push_back(tag + ".destroy"); }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};

struct Holder : Component {
    Ref<GameObject> target;
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    // Called on a copy to redirect its references: a target inside the copied tree becomes its
    // counterpart in the copy. A component that keeps a Ref and leaves this out would go on
    // pointing into the original.
    void remapRefs(const RefRemap& r) override { r(target); }
};

// No start() or update() of its own: left out of the frame's walk.
struct Quiet : Component {
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};
// A quiet base, but an update() of its own.
struct LoudChild : Quiet {
    std::string tag;
    explicit LoudChild(std::string t) : tag(std::move(t)) {}
    void update() override { calls.push_back(tag + ".update"); }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};
struct StartOnly : Component {
    void start() override { calls.push_back("startOnly.start"); }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};
// A start that hides the hook rather than overriding it.
struct HidesStart : Component {
    void start(int) {}
};
// Judged at compile time from the concrete type: LoudChild counts because of its own update(),
// although its base Quiet does not.
static_assert(!Component::hasFrameHooks<Quiet>());
static_assert(Component::hasFrameHooks<LoudChild>());
static_assert(Component::hasFrameHooks<StartOnly>());
static_assert(Component::hasFrameHooks<HidesStart>(), "a hidden hook counts as one of its own");

class WorldTest : public ProcessFixture {
protected:
    void SetUp() override { calls.clear(); }
    World& w() { return World::get(); }
};

TEST_F(WorldTest, AwakeAtOnceStartBeforeFirstUpdateInCreationOrder) {
    auto& a = GameObject::create("a");
    a.addComponent<Probe>("a");
    auto& b = GameObject::create("b");
    b.addComponent<Probe>("b");
    // No frame has run yet: on an active object, addComponent itself calls awake and then enable.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    calls.clear();
    w().frame(0.016f);
    w().frame(0.016f);
    // The first frame starts both components before it updates either, and the second frame starts
    // nothing again.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.update",
                                               "b.update"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnFirstActivationAndParentsGateActivity) {
    auto& parent = GameObject::create("parent");
    auto& child = GameObject::create("child", &parent);
    // Switched off before the component is added; otherwise addComponent would wake it at once.
    parent.setActive(false);
    child.addComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    // The child's own flag stays on. It is the parent that makes it inactive in the hierarchy, so
    // the two questions get different answers.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    w().frame(0.016f);
    EXPECT_TRUE(calls.empty());
    parent.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable"}));
    calls.clear();
    // Switching off gives a disable alone; the object isn't destroyed by it.
    parent.setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.disable"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrameAndRefsReadNull) {
    auto& o = GameObject::create("o");
    auto& p = o.addComponent<Probe>("o");
    Ref<GameObject> ro(o);
    Ref<Probe> rp(p);
    w().frame(0.016f);
    calls.clear();
    // Only marks the object. The reference stays good, and the next frame still updates it before
    // disable and destroy run at that frame's end.
    destroy(o);
    EXPECT_TRUE(ro);
    w().frame(0.016f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.update", "o.disable", "o.destroy"}));
}

TEST_F(WorldTest, LiveCountFollowsObjectsAndComponentsUntilTheirDestructionTakesEffect) {
    const std::size_t before = Object::liveCount();
    auto& a = GameObject::create("a");
    a.addComponent<Probe>();
    GameObject::create("child", &a);
    const std::size_t afterCreate = Object::liveCount();
    // A lower bound, since creating an object may count more than the object itself; the checks
    // below work with the measured difference instead.
    EXPECT_GE(afterCreate, before + 3) << "two objects and a component at least";
    GameObject& copy = w().instantiate(a);
    // With 10 live before and 14 after, the tree accounts for 4, so the copy must bring the count
    // to 14 + 4 = 18.
    EXPECT_EQ(Object::liveCount(), afterCreate + (afterCreate - before)) << "a copy counts like its original";
    destroy(copy);
    destroy(a);
    // The same total written another way: 2 * 14 - 10 = 18, so neither destroy() has lowered the
    // count yet.
    EXPECT_EQ(Object::liveCount(), 2 * afterCreate - before) << "destruction waits for the end of the frame";
    w().frame(0.016f);
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(WorldTest, ComponentsWithHooksOfTheirOwnKeepTheirOrderAmongQuietOnesAndInCopies) {
    auto& a = GameObject::create("a");
    a.addComponent<Quiet>();
    a.addComponent<LoudChild>("first");
    a.addComponent<StartOnly>();
    a.addComponent<Quiet>();
    a.addComponent<LoudChild>("second");
    w().frame(0.016f);
    // The start comes first although its component was added after "first": starts go before
    // updates, and within the updates the order of adding holds.
    EXPECT_EQ(calls, (std::vector<std::string>{"startOnly.start", "first.update", "second.update"}));

    calls.clear();
    auto& copy = w().instantiate(a);
    // Off and on again before the copy's first frame: this must neither lose its components from
    // the walk nor enter them twice.
    copy.setActive(false);
    copy.setActive(true);
    // getComponent returns the first match, so the copy's other LoudChild keeps the tag "second".
    // That is why "second.update" appears twice a frame below.
    copy.getComponent<LoudChild>()->tag = "copy";
    // Quiet objects come and go in numbers, as effects do; the walk only sweeps them.
    for (int i = 0; i < 300; ++i)
        destroy(GameObject::create("quiet").addComponent<Quiet>().gameObject());
    w().frame(0.016f);
    // Moved between the two frames: in the first the original updates before the copy, in the
    // second the copy goes ahead. The single "startOnly.start" is the copy's, as the original had
    // its start before the list was cleared.
    w().dontDestroyOnLoad(copy);
    w().frame(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"startOnly.start", "first.update", "second.update",
                                               "copy.update", "second.update", "copy.update", "second.update",
                                               "first.update", "second.update"}))
        << "the copy starts and updates like its original; persistent objects go first";
}

TEST_F(WorldTest, DestroyImmediateOfComponentKeepsObjectAndOtherComponents) {
    auto& o = GameObject::create("o");
    auto& p1 = o.addComponent<Probe>("one");
    o.addComponent<Probe>("two");
    Ref<Probe> r1(p1);
    // Acts within the call, unlike destroy(), so the checks need no frame in between.
    destroyImmediate(p1);
    EXPECT_FALSE(r1);
    EXPECT_EQ(o.getComponents<Probe>().size(), 1u);
    EXPECT_EQ(o.getComponent<Probe>()->tag, "two");
}

TEST_F(WorldTest, StaleRefDoesNotFindAReusedSlot) {
    auto& a = GameObject::create("a");
    Ref<GameObject> ra(a);
    destroyImmediate(a);
    w().frame(0.016f);
    auto& b = GameObject::create("b"); // may reuse a's slot
    // Should b sit in a's old slot, a reference that knew its slot alone would now yield b. It has
    // to stay null whether or not the slot was reused.
    EXPECT_FALSE(ra);
    EXPECT_EQ(Ref<GameObject>(b)->name(), "b");
    EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(WorldTest, PersistentObjectsSurviveSceneLoadsOthersGo) {
    w().registerScene("Next", [] { GameObject::create("fresh"); });
    auto& keep = GameObject::create("keep");
    w().dontDestroyOnLoad(keep);
    Ref<GameObject> gone(GameObject::create("gone"));
    Ref<GameObject> kept(keep);
    w().loadScene("Next");
    // loadScene() only asks for the change. The old scene's objects live on until the next frame,
    // so code that runs after the call can still use them.
    EXPECT_TRUE(gone);
    w().frame(0.016f);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    EXPECT_EQ(w().activeScene()->name(), "Next");
    EXPECT_NE(w().findByName("fresh"), nullptr);
}

TEST_F(WorldTest, PersistentObjectsUpdateFirstInCreationOrder) {
    auto& early = GameObject::create("early");
    early.addComponent<Probe>("early");
    auto& scene = GameObject::create("scene");
    scene.addComponent<Probe>("scene");
    auto& kept = GameObject::create("kept");
    kept.addComponent<Probe>("kept");
    w().dontDestroyOnLoad(kept);
    w().dontDestroyOnLoad(early); // joins later, but was made first
    w().frame(0.016f);
    // Drops the awakes, starts and updates so far, leaving one frame of plain updates to compare.
    calls.clear();
    w().frame(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.update", "kept.update", "scene.update"}));
}

TEST_F(WorldTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    w().registerScene("Next", [] {});
    auto load = w().loadSceneAsync("Next");
    // Set before any frame runs, so the load can't finish first.
    load->allowSceneActivation = false;
    EXPECT_LT(load->progress, 0.9f);
    for (int i = 0; i < 5; ++i)
        w().frame(0.016f);
    // Five frames are more than the load needs, so 0.9 is where it stops and waits, not a value it
    // happens to pass.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(w().activeScene()->name(), "Next");
    load->allowSceneActivation = true;
    // Everything but the switch was done already, so one frame completes it.
    w().frame(0.016f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(w().activeScene()->name(), "Next");
}

TEST_F(WorldTest, ABackgroundLoadIsHeldShortOfNineTenthsWhileItsSceneIsHeld) {
    w().registerScene("Next", [] {});
    bool waiting = true;
    // Takes the scene's name and reads waiting by reference. The World asks again on later frames,
    // so clearing the flag is enough to let the load go on.
    w().holdLoadsWhile([&](const std::string& scene) { return scene == "Next" && waiting; });
    auto load = w().loadSceneAsync("Next");
    for (int i = 0; i < 5; ++i)
        w().frame(0.016f);
    EXPECT_LT(load->progress, 0.9f);
    EXPECT_NE(w().activeScene()->name(), "Next");
    waiting = false;
    // allowSceneActivation was left alone here, so once the hold ends the load passes nine tenths
    // and activates in this same frame.
    w().frame(0.016f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(w().activeScene()->name(), "Next");
}

TEST_F(WorldTest, SceneFieldsAreSetBeforeAwake) {
    std::string seen;
    struct Reader : Component {
        std::string field;
        std::string* out = nullptr;
        void awake() override { *out = field; }
    };
    w().registerScene("S", [&] {
        auto& r = GameObject::create("r").addComponent<Reader>();
        // While a builder runs, addComponent doesn't wake the component; awake waits until the
        // builder is through. Were it called inside addComponent, Reader::awake would write
        // through a null out.
        r.out = &seen;
        r.field = "set by the builder";
    });
    w().loadScene("S");
    w().frame(0.016f);
    EXPECT_EQ(seen, "set by the builder");
}

TEST_F(WorldTest, FindByNameTypeAndPath) {
    auto& root = GameObject::create("root");
    auto& mid = GameObject::create("mid", &root);
    auto& leaf = GameObject::create("leaf", &mid);
    leaf.addComponent<Probe>("leaf");
    EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
    // findChild follows a path from its receiver and doesn't search deeper levels, so the bare
    // name of a grandchild finds nothing.
    EXPECT_EQ(root.findChild("leaf"), nullptr);
    EXPECT_EQ(w().findByName("leaf"), &leaf);
    EXPECT_EQ(w().findObjectOfType<Probe>()->tag, "leaf");
    // Searches across the world pass over what is inactive in the hierarchy, here leaf through its
    // parent, whereas findChild still reaches it.
    mid.setActive(false);
    EXPECT_EQ(w().findByName("leaf"), nullptr);
    EXPECT_EQ(w().findObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
}

TEST_F(WorldTest, InstantiateCopiesSubtreeAndRemapsInternalRefs) {
    auto& tmpl = GameObject::create("tmpl");
    auto& inner = GameObject::create("inner", &tmpl);
    auto& outside = GameObject::create("outside");
    auto& h = tmpl.addComponent<Holder>();
    // One reference points into the tree to be copied, the other out of it. In the copy the first
    // must lead to the new inner, and the second must still lead to the same outside.
    h.target = Ref<GameObject>(inner);
    auto& h2 = inner.addComponent<Holder>();
    h2.target = Ref<GameObject>(outside);
    Transform& t = tmpl.transform();
    t.localPosition = {5, 6, 0};
    t.localScale = {2, 3, 1};
    t.localEulerAngles = {0, 0, 30};
    t.size = {40, 50};
    t.pivot = {0, 1};

    // The second argument is the copy's parent. The local position, scale and angles are carried
    // over unchanged, not recomputed for the new parent.
    auto& copy = w().instantiate(tmpl, &outside);
    EXPECT_EQ(copy.name(), "tmpl");
    EXPECT_EQ(copy.parent(), &outside);
    const Transform& ct = copy.transform();
    EXPECT_EQ(ct.localPosition, (Vec3{5, 6, 0}));
    EXPECT_EQ(ct.localScale, (Vec3{2, 3, 1}));
    EXPECT_EQ(ct.localEulerAngles, (Vec3{0, 0, 30}));
    EXPECT_EQ(ct.size, (Vec2{40, 50}));
    EXPECT_EQ(ct.pivot, (Vec2{0, 1}));
    EXPECT_EQ(&ct.gameObject(), &copy) << "the copy's transform belongs to the copy";
    GameObject* copyInner = copy.findChild("inner");
    ASSERT_NE(copyInner, nullptr);
    EXPECT_NE(copyInner, &inner);
    EXPECT_EQ(copy.getComponent<Holder>()->target.get(), copyInner);
    EXPECT_EQ(copyInner->getComponent<Holder>()->target.get(), &outside);
}

// Switches its own object off in awake(), as a component does that hides what it
// belongs to until it is called for.
struct HidesItsObject : Probe {
    using Probe::Probe;
    // Logs first and then switches off, so "first.awake" stands in the list before the effects of
    // setActive.
    void awake() override {
        Probe::awake();
        gameObject().setActive(false);
    }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};

// "obj" with a component that switches obj off in its awake, a later sibling and a child.
void fillHidingObject(GameObject& obj) {
    obj.addComponent<HidesItsObject>("first");
    obj.addComponent<Probe>("second");
    GameObject::create("child", &obj).addComponent<Probe>("child");
}

// Every way an object comes to life gives the same answer: once an earlier awake has
// switched the object off, its later components and its children wait for the next
// activation, since awake runs only on an object that is active in the hierarchy.
TEST_F(WorldTest, AwakeThatSwitchesItsObjectOffHoldsBackTheRestOnEveryPath) {
    struct Path {
        const char* name;
        std::function<GameObject*()> bringToLife;
    };
    const std::vector<Path> paths = {
        {"components added one by one",
         [] {
             auto& obj = GameObject::create("obj");
             fillHidingObject(obj);
             return &obj;
         }},
        {"a scene load",
         [this] {
             // Filled by the builder, which runs inside frame() and not inside loadScene(), so the
             // object can be handed back only after the frame.
             Ref<GameObject> made;
             w().registerScene("S", [&] {
                 auto& obj = GameObject::create("obj");
                 fillHidingObject(obj);
                 made = Ref<GameObject>(obj);
             });
             w().loadScene("S");
             w().frame(0.016f);
             return made.get();
         }},
        {"switching the object on",
         [] {
             auto& obj = GameObject::create("obj");
             obj.setActive(false);
             fillHidingObject(obj);
             obj.setActive(true);
             return &obj;
         }},
        {"switching its parent on",
         [] {
             auto& parent = GameObject::create("parent");
             parent.setActive(false);
             auto& obj = GameObject::create("obj", &parent);
             fillHidingObject(obj);
             parent.setActive(true);
             return &obj;
         }},
        {"instantiating a template",
         [this] {
             auto& shelf = GameObject::create("shelf");
             shelf.setActive(false); // templates sit switched off, so they never wake
             auto& tmpl = GameObject::create("obj", &shelf);
             fillHidingObject(tmpl);
             // No parent is passed, so the copy lies outside the switched-off shelf and comes to
             // life here, which the template itself did not.
             return &w().instantiate(tmpl);
         }},
        {"instantiating inside a scene build",
         [this] {
             Ref<GameObject> made;
             w().registerScene("S", [&] {
                 auto& shelf = GameObject::create("shelf");
                 shelf.setActive(false);
                 auto& tmpl = GameObject::create("obj", &shelf);
                 fillHidingObject(tmpl);
                 made = Ref<GameObject>(w().instantiate(tmpl));
             });
             w().loadScene("S");
             w().frame(0.016f);
             return made.get();
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        World::reset();
        // Cleared after the reset, so nothing logged while the previous path's objects go is
        // counted for this one.
        calls.clear();
        GameObject* obj = path.bringToLife();
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(obj->activeSelf());
        // Not even "first.enable" follows: the object is already off when its turn comes.
        EXPECT_EQ(calls, (std::vector<std::string>{"first.awake"}));
        calls.clear();
        obj->setActive(true);
        // "first" has had its awake, so it is only enabled this time and doesn't switch the object
        // off again. The others now get their awake, each followed by its own enable.
        EXPECT_EQ(calls, (std::vector<std::string>{"first.enable", "second.awake", "second.enable",
                                                   "child.awake", "child.enable"}));
    }
}

TEST_F(WorldTest, UpdateDestroyingItselfImmediatelyIsSafe) {
    struct SelfRemover : Component {
        // Removes the component from its object while the frame is walking over the components.
        void update() override { destroyImmediate(*this); }
    };
    auto& o = GameObject::create("o");
    o.addComponent<SelfRemover>();
    o.addComponent<Probe>("after");
    w().frame(0.016f);
    w().frame(0.016f);
    EXPECT_EQ(o.getComponents<SelfRemover>().size(), 0u);
    // One update for each frame. If the removal made the walk skip the next component, the first
    // frame's update would be missing and the count would be 1.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "after.update"), 2);
}

} // namespace
