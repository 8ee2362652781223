#pragma once
// Frames stepped by hand, the one way every fixture steps them. `frames` runs whole
// frames of a fixed time; the finger forms first take the fingers' events since the
// frame before, as the program's own frame does (events, then Input, then the world),
// so a finger put down between two steps has begun in the next one. `until` steps
// until a condition holds and says how long that took.
#include "engine/app/Input.h"
#include "engine/core/World.h"

template <class Base> class FrameStepping : public Base {
protected:
    /// The program's step at 60 frames a second.
    static constexpr float kDt = 1.0f / 60;

    /// n frames of dt seconds each.
    static void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            engine::World::get().frame(dt);
    }
    /// n frames of dt seconds, each with the fingers' events since the one before.
    static void fingerFrames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            engine::Input::beginFrame();
            engine::World::get().frame(dt);
        }
    }
    /// Frames of dt until `done` holds or `seconds` pass; the seconds stepped.
    template <class F> static float until(F done, float seconds, float dt = kDt) {
        return stepWhile(done, seconds, dt, frames);
    }
    /// until(), each frame with the fingers' events since the one before.
    template <class F> static float fingerUntil(F done, float seconds, float dt = kDt) {
        return stepWhile(done, seconds, dt, fingerFrames);
    }

private:
    template <class F> static float stepWhile(F& done, float seconds, float dt, void (*step)(int, float)) {
        float t = 0;
        while (!done() && t < seconds) {
            step(1, dt);
            t += dt;
        }
        return t;
    }
};
