#pragma once
// The per-world state behind Routine.h: running routines and pending invocations.
// Delayed invocations run first in the scheduled phase, then the routines whose
// wait is over, each list in the order its entries were made.
#include <vector>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

class Scheduler : public WorldExtension {
public:
    /// Registers the scheduled and end-of-frame passes with `world`.
    explicit Scheduler(World& world);

    RoutineHandle start(Component& owner, RoutineStep step);
    void stop(RoutineHandle h);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle h) const;

    void invoke(Component& owner, std::function<void()> fn, float delay);
    void cancelInvokes(const Component& owner);

private:
    struct Routine {
        unsigned long id = 0;
        Ref<Component> owner;
        RoutineStep step;
        Wait wait;
        long frame = 0; // frame in which the current wait began
        double due = 0; // clock reading that ends a timed wait
        bool stopped = false;
    };
    struct Invocation {
        Ref<Component> owner;
        std::function<void()> fn;
        long frame = 0;
        double due = 0;
        bool done = false;
    };

    void runScheduled();
    void runEndOfFrame();
    void fireInvokes();
    /// Resumes every routine waiting for `phase`; those made during the pass wait for the next one.
    void resumeRoutines(Phase phase);
    bool isDue(const Routine& r, Phase phase) const;
    /// Runs one step and records the next wait; an ended routine is marked stopped.
    void resume(std::size_t index);
    void sweep();

    std::vector<Routine> routines_;
    std::vector<Invocation> invokes_;
};

} // namespace engine
