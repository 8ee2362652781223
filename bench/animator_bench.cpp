// What the animate phase costs: 100 animators of the kinds the toy uses (buttons,
// doors, covers, looping lamps) in a scene of 2 000 objects, parameters changing
// every half second as children press buttons.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorList.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace engine::anim;

namespace {

// The path names the child that the track moves, and an empty path is used for tracks on the
// animated object itself. The fourth member of Track stays empty.
Track keys(const char* path, Property p, std::vector<Key> k) { return {path, p, std::move(k), {}}; }

std::shared_ptr<Clip> clip(float length, std::vector<Track> tracks, bool loop = false) {
    auto c = std::make_shared<Clip>();
    c->length = length;
    c->loop = loop;
    c->tracks = std::move(tracks);
    return c;
}

// Transitions name states by their index in c->states, so reordering the states means renumbering
// them: 0 is Off, 1 is On, 2 is Hit.
std::shared_ptr<const AnimatorController> button() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"b_On", ParamType::Bool, 0}, {"t_Hit", ParamType::Trigger, 0}};
    c->states = {{"Off", "", clip(0, {keys("", Property::ColorA, {{0, 0.6f}})}), 1},
                 {"On", "", clip(0, {keys("", Property::ColorA, {{0, 1}})}), 1},
                 {"Hit", "Exit", clip(0.25f, {keys("", Property::ScaleX, {{0, 1}, {0.25f, 1.2f}})}), 1}};
    // A hit can interrupt whichever state is current. Hit then has two ways out, chosen by b_On:
    // to On when it is set, to Off when it is not.
    c->transitions = {{Transition::kAnyState, 2, {{"t_Hit"}}, false, 1, false},
                      {0, 1, {{"b_On"}}, false, 1, false},
                      {1, 0, {{"b_On", Condition::Mode::IfNot}}, false, 1, false},
                      {2, 1, {{"b_On"}}, true, 1, false},
                      {2, 0, {{"b_On", Condition::Mode::IfNot}}, true, 1, false}};
    return c;
}

std::shared_ptr<const AnimatorController> door() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"b_Open", ParamType::Bool, 0}};
    // The two halves mirror each other: slide(0, 200) takes left from 0 to -200 and right from 0
    // to 200 in half a second, and slide(200, 0) brings them back.
    auto slide = [](float from, float to) {
        return clip(0.5f, {keys("left", Property::PositionX, {{0, -from}, {0.5f, -to}}),
                           keys("right", Property::PositionX, {{0, from}, {0.5f, to}})});
    };
    // The resting states have no clip; only the two slides carry keys.
    c->states = {{"Closed", "Wait_Close", nullptr, 1},
                 {"Opening", "", slide(0, 200), 1},
                 {"Open", "Wait_Open", nullptr, 1},
                 {"Closing", "", slide(200, 0), 1}};
    c->transitions = {{0, 1, {{"b_Open"}}, false, 1, false},
                      {1, 2, {}, true, 1, false},
                      {2, 3, {{"b_Open", Condition::Mode::IfNot}}, false, 1, false},
                      {3, 0, {}, true, 1, false}};
    return c;
}

// Alpha runs 0, 1, 0 over one second, so the loop restarts at the value it ended on.
std::shared_ptr<const AnimatorController> lamp() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Glow", "", clip(1, {keys("", Property::ColorA, {{0, 0}, {0.5f, 1}, {1, 0}})}, true), 1}};
    return c;
}

// 1 600 plain objects and 100 animated ones, each with three children.
struct AnimatedScene {
    // Borrowed pointers to components that the world owns, good until World::reset().
    std::vector<Animator*> buttons, doors;

    AnimatedScene() {
        // The benchmark function may be run several times, so each scene starts from an empty
        // world.
        World::reset();
        for (int i = 0; i < 1600; ++i)
            GameObject::create("filler");
        // One controller of each kind is shared by all its animators.
        const auto b = button(), d = door(), l = lamp();
        for (int i = 0; i < 100; ++i) {
            GameObject& o = GameObject::create("animated");
            o.addComponent<ui::Image>();
            // The names left and right must match the track paths in door().
            for (const char* part : {"left", "right", "frame"})
                GameObject::create(part, &o);
            // 100 animators split into 34 buttons, 33 doors and 33 lamps; lamps have no
            // parameters, so no list keeps them.
            const int kind = i % 3;
            Animator& a = o.addComponent<Animator>(kind == 0 ? b : kind == 1 ? d : l);
            if (kind == 0) buttons.push_back(&a);
            if (kind == 1) doors.push_back(&a);
        }
    }
    ~AnimatedScene() { World::reset(); }

    /// Every half second the buttons are hit and toggled and the doors move.
    void play(long frame) {
        if (frame % 30 != 0) return;
        // Frame 30 sets false, frame 60 true, frame 90 false, so the doors first open at frame 60.
        const bool on = frame % 60 == 0;
        for (Animator* a : buttons) {
            a->setTrigger("t_Hit");
            a->setBool("b_On", on);
        }
        for (Animator* a : doors)
            a->setBool("b_Open", on);
    }
};

void BM_AnimatePhase100Animators(benchmark::State& state) {
    AnimatedScene scene;
    // Fetched after the scene is built, since its constructor resets the world.
    AnimatorList& list = World::get().extension<AnimatorList>();
    long frame = 0;
    for (auto _ : state) {
        // The parameter changes are timed too, on one frame in 30.
        scene.play(++frame);
        list.advanceAll(1.0f / 60);
    }
    state.counters["animators"] = double(list.size());
}
BENCHMARK(BM_AnimatePhase100Animators)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
