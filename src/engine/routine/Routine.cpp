/*
 * Forwards routine and invoke calls to the current world's Scheduler.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/Scheduler.h"

namespace engine {
namespace {
// Looked up on each call, not cached: the Scheduler dies with its world, and the first call in a
// world creates it and registers its passes.
Scheduler& scheduler() { return World::get().extension<Scheduler>(); }
} // namespace

RoutineHandle startRoutine(Component& owner, RoutineStep step) {
    return scheduler().start(owner, std::move(step));
}
void stopRoutine(RoutineHandle h) { scheduler().stop(h); }
void stopAllRoutines(Component& owner) { scheduler().stopAll(owner); }
bool isRoutineRunning(RoutineHandle h) { return scheduler().isRunning(h); }

void invoke(Component& owner, std::function<void()> fn, float delay) {
    scheduler().invoke(owner, std::move(fn), delay);
}
void cancelInvokes(Component& owner) { scheduler().cancelInvokes(owner); }

} // namespace engine
