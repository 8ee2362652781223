#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// 60 frames of 1/60 s end a one-second wait, though the clock is a sum of floats.
bool reached(double now, double due) { return now + Time::kInstantSlack >= due; }

// Routines and invocations belong to an owner that is alive and whose object is
// active; disabling the component alone does not stop them.
bool ownerRuns(const Ref<Component>& owner) {
    const Component* c = owner.get();
    return c && c->gameObject().isAlive() && c->gameObject().activeInHierarchy();
}

double clockFor(Wait::Kind kind) {
    return kind == Wait::Kind::RealSeconds ? Time::unscaledTime() : Time::time();
}

unsigned long nextRoutineId() {
    // Never reset, so that a handle kept across a world reset matches nothing.
    static unsigned long counter = 0;
    return ++counter;
}

} // namespace

Scheduler::Scheduler(World& world) {
    world.addSystem(
        Phase::Scheduled, [this] { runScheduled(); }, World::kOrderInvokes);
    world.addSystem(Phase::EndOfFrame, [this] { runEndOfFrame(); });
}

RoutineHandle Scheduler::start(Component& owner, RoutineStep step) {
    if (!ownerRuns(Ref<Component>(owner))) {
        log::warning(std::string("startRoutine: ") + owner.typeName() + " on " + owner.gameObject().name() +
                     " is inactive; the routine does not start");
        return {};
    }
    Routine r;
    r.id = nextRoutineId();
    r.owner = Ref<Component>(owner);
    r.step = std::move(step);
    routines_.push_back(std::move(r));
    const RoutineHandle h{routines_.back().id};
    resume(routines_.size() - 1);
    return h;
}

void Scheduler::resume(std::size_t index) {
    // The step may start routines and so move the list: hold the step outside it.
    RoutineStep step = std::move(routines_[index].step);
    const Wait wait = step();
    Routine& r = routines_[index];
    r.step = std::move(step);
    if (wait.kind == Wait::Kind::Done || !ownerRuns(r.owner)) r.stopped = true;
    if (r.stopped) return;
    r.wait = wait;
    r.frame = Time::frameCount();
    r.due = clockFor(wait.kind) + std::max(0.0f, wait.seconds);
}

void Scheduler::stop(RoutineHandle h) {
    for (auto& r : routines_)
        if (r.id == h.id) r.stopped = true;
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner.id() == owner.id()) r.stopped = true;
}

bool Scheduler::isRunning(RoutineHandle h) const {
    return h && std::any_of(routines_.begin(), routines_.end(), [&](const Routine& r) {
               return r.id == h.id && !r.stopped && ownerRuns(r.owner);
           });
}

void Scheduler::invoke(Component& owner, std::function<void()> fn, float delay) {
    Invocation inv;
    inv.owner = Ref<Component>(owner);
    inv.fn = std::move(fn);
    inv.frame = Time::frameCount();
    inv.due = Time::time() + std::max(0.0f, delay);
    invokes_.push_back(std::move(inv));
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& inv : invokes_)
        if (inv.owner.id() == owner.id()) inv.done = true;
}

void Scheduler::runScheduled() {
    fireInvokes();
    resumeRoutines(Phase::Scheduled);
    sweep();
}

void Scheduler::runEndOfFrame() {
    resumeRoutines(Phase::EndOfFrame);
    sweep();
}

// An invocation made in this frame waits at least for the next one, even with no
// delay: the clock does not move within a frame.
void Scheduler::fireInvokes() {
    const long frame = Time::frameCount();
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Invocation& inv = invokes_[i];
        if (inv.done || inv.frame >= frame || !reached(Time::time(), inv.due)) continue;
        inv.done = true;
        if (!ownerRuns(inv.owner)) continue;
        // The call may add invocations and so move the list.
        auto fn = std::move(inv.fn);
        fn();
    }
}

bool Scheduler::isDue(const Routine& r, Phase phase) const {
    switch (r.wait.kind) {
    case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
    case Wait::Kind::NextFrame: return phase == Phase::Scheduled && r.frame < Time::frameCount();
    case Wait::Kind::Seconds:
    case Wait::Kind::RealSeconds:
        return phase == Phase::Scheduled && r.frame < Time::frameCount() &&
               reached(clockFor(r.wait.kind), r.due);
    case Wait::Kind::Done: return false;
    }
    return false;
}

void Scheduler::resumeRoutines(Phase phase) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine& r = routines_[i];
        if (!r.stopped && !ownerRuns(r.owner)) r.stopped = true;
        if (!r.stopped && isDue(r, phase)) resume(i);
    }
}

void Scheduler::sweep() {
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return r.stopped; }),
        routines_.end());
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& i) { return i.done; }),
        invokes_.end());
}

} // namespace engine
