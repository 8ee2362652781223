// The engine's cost of one frame of simulation for a busy scene: 2000 canvas
// objects, 100 animators playing looping clips and 100 running tweens. Rendering
// is left out; the second case adds building the draw list, which the real
// window does every frame to see whether the picture changed.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"

namespace {

using namespace engine;

constexpr int kGroups = 20, kPerGroup = 99; // 1 canvas + 20 groups + 1980 leaves = 2001
constexpr int kAnimators = 100, kTweens = 100;
constexpr float kDt = 1.0f / 60.0f;

// Two looping states that swap on exit time, each keying position, scale and alpha.
std::shared_ptr<const anim::AnimatorController> pulseController() {
    auto clip = [](const char* name, float to) {
        auto c = std::make_shared<anim::Clip>();
        c->name = name;
        c->length = 0.5f;
        c->loop = true;
        c->tracks = {{"", anim::Property::PositionX, {{0, 0}, {0.5f, to}}, {}},
                     {"", anim::Property::ScaleY, {{0, 1}, {0.5f, 1.2f}}, {}},
                     {"", anim::Property::ColorA, {{0, 1}, {0.25f, 0.5f}, {0.5f, 1}}, {}}};
        return c;
    };
    auto ctrl = std::make_shared<anim::AnimatorController>();
    ctrl->name = "pulse";
    ctrl->states = {{"A", "Wait", clip("a", 20), 1}, {"B", "Exit", clip("b", -20), 1}};
    anim::Transition ab, ba;
    ab.from = 0, ab.to = 1, ab.hasExitTime = true, ab.exitTime = 2;
    ba.from = 1, ba.to = 0, ba.hasExitTime = true, ba.exitTime = 2;
    ctrl->transitions = {ab, ba};
    return ctrl;
}

void buildScene() {
    World::reset();
    auto& canvas = GameObject::create("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::CanvasScaler>().referenceResolution = {960, 640};
    const auto controller = pulseController();
    int animators = 0, tweens = 0;
    for (int g = 0; g < kGroups; ++g) {
        auto& group = GameObject::create("group", &canvas);
        for (int i = 0; i < kPerGroup; ++i) {
            auto& leaf = GameObject::create("leaf", &group);
            leaf.transform().size = {40, 40};
            leaf.transform().localPosition = {float(i * 9 - 450), float(g * 30 - 300), 0};
            leaf.addComponent<ui::Image>().color = {0.2f, 0.6f, 1, 1};
            if (i % 20 == 0 && animators < kAnimators) {
                leaf.addComponent<anim::Animator>(controller);
                ++animators;
            } else if (i % 20 == 10 && tweens < kTweens) {
                // Long enough never to finish while measured.
                tween::moveLocalY(leaf, 500, 1e6f);
                ++tweens;
            }
        }
    }
}

void BM_SimulationFrame(benchmark::State& state) {
    buildScene();
    World& world = World::get();
    for (int i = 0; i < 10; ++i)
        world.frame(kDt); // starts and first samples out of the way
    for (auto _ : state)
        world.frame(kDt);
    state.counters["tweens"] = double(tween::activeCount());
    World::reset();
}
BENCHMARK(BM_SimulationFrame)->Unit(benchmark::kMicrosecond);

void BM_SimulationFrameAndDrawList(benchmark::State& state) {
    buildScene();
    World& world = World::get();
    ui::DrawList list;
    for (int i = 0; i < 10; ++i)
        world.frame(kDt);
    for (auto _ : state) {
        world.frame(kDt);
        list.clear();
        ui::buildDrawList(list);
        benchmark::DoNotOptimize(list.fingerprint());
    }
    state.counters["quads"] = double(list.commands().size());
    World::reset();
}
BENCHMARK(BM_SimulationFrameAndDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
