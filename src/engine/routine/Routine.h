#pragma once
// Multi-frame routines without coroutines: a routine is a step function that the
// scheduler calls again after the wait each step returns. Routines belong to a
// component and end with it (destroyed, or its object deactivated, as the engine
// the game was written for does).
#include <functional>

#include "engine/core/Component.h"

namespace engine {

/// What a routine step waits for before its next step.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Done };
    Kind kind = Kind::Done;
    float seconds = 0;

    static Wait nextFrame() { return {Kind::NextFrame, 0}; }
    static Wait endOfFrame() { return {Kind::EndOfFrame, 0}; }
    /// Game seconds (scaled time).
    static Wait forSeconds(float s) { return {Kind::Seconds, s}; }
    /// Real seconds (time scale ignored).
    static Wait forRealSeconds(float s) { return {Kind::RealSeconds, s}; }
    static Wait done() { return {Kind::Done, 0}; }
};

using RoutineStep = std::function<Wait()>;

/// Identifies a running routine; zero is none.
struct RoutineHandle {
    unsigned long id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Starts a routine owned by `owner`. Its first step runs at once, inside this call.
/// Next-frame and seconds waits resume in the scheduled phase of a later frame;
/// end-of-frame waits resume after rendering of the current frame (a wait begun
/// during the end-of-frame phase, after rendering of the next). A routine stops
/// for good when its owner is destroyed or its object deactivated; disabling the
/// component does not stop it. An inactive owner starts nothing (a warning, a null handle).
RoutineHandle startRoutine(Component& owner, RoutineStep step);
void stopRoutine(RoutineHandle h);
void stopAllRoutines(Component& owner);
bool isRoutineRunning(RoutineHandle h);

/// Calls `fn` once after `delay` seconds of game time, unless `owner` is gone or
/// its object inactive by then (a delayed invocation of one of the owner's operations).
/// It fires in the scheduled phase, before the routines, and never in the frame it
/// was made: a zero delay means the next frame.
void invoke(Component& owner, std::function<void()> fn, float delay);
/// Cancels every pending invoke of `owner`.
void cancelInvokes(Component& owner);

} // namespace engine
