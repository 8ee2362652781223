/*
 * Tells whether asset packs are still on their way and holds back callbacks and scene loads until
 * they are in. A flag latches once nothing at all is pending, and from then on the page is not
 * asked again. Callbacks that come too early queue up for a system that is registered once.
 */
#include "engine/app/LateAssets.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::lateAssets {

#ifdef __EMSCRIPTEN__
// LateAssetsWeb.cpp: what the page says of its packs.
bool pageSaysPending(const std::string& pack);
#else
bool pageSaysPending(const std::string&) { return false; }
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

bool pending(const std::string& pack) {
    if (arrived) return false;
    const bool waiting = pageSaysPending(pack);
    // Only the question about every pack may latch: one pack being in says nothing of the others.
    arrived = pack.empty() && !waiting;
    return waiting;
}

void whenReady(std::function<void()> fn) {
    if (!pending()) {
        fn();
        return;
    }
    waiting.push_back(std::move(fn));
    watch();
}

void holdScenes(std::map<std::string, std::string> packOf) {
    World::get().holdLoadsWhile([packOf = std::move(packOf)](const std::string& scene) {
        const auto named = packOf.find(scene);
        if (named == packOf.end()) return pending();
        // An empty name is caught first, since pending() would take it as a question about every
        // pack.
        return !named->second.empty() && pending(named->second);
    });
}

} // namespace engine::lateAssets
