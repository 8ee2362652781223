#include "engine/app/LateAssets.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::lateAssets {

#ifdef __EMSCRIPTEN__
// LateAssetsWeb.cpp: what the page says of its late pack.
bool pageSaysPending();
#else
bool pageSaysPending() { return false; }
#endif

namespace {

bool arrived = false;
std::vector<std::function<void()>> waiting;
bool watching = false;

// Once a frame until they are in; then the waiting functions run, in their order.
void watch() {
    if (watching) return;
    watching = true;
    World::get().addSystem(Phase::Scheduled, [] {
        if (waiting.empty() || pending()) return;
        log::info("late assets: in place");
        const auto ready = std::move(waiting);
        waiting.clear();
        for (const auto& fn : ready)
            fn();
    });
}

} // namespace

bool pending() {
    if (arrived) return false;
    arrived = !pageSaysPending();
    return !arrived;
}

void whenReady(std::function<void()> fn) {
    if (!pending()) {
        fn();
        return;
    }
    waiting.push_back(std::move(fn));
    watch();
}

void holdScenesBut(std::vector<std::string> firstScenes) {
    World::get().holdLoadsWhile([first = std::move(firstScenes)](const std::string& scene) {
        return std::find(first.begin(), first.end(), scene) == first.end() && pending();
    });
}

} // namespace engine::lateAssets
