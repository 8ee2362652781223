#pragma once
// A small tween library: tweens of a float or a vector owned by a target object,
// sequences, and delayed calls. A tween is a handle; the library owns the state.
// A tween whose target is destroyed ends quietly: no completion callback.
//
// Frame rule: tweens advance in the scheduled phase of the frame, by that frame's
// delta. A tween or sequence made before that phase of a frame (in update(), a
// routine step) takes its first step in that same frame; one made in a tween
// callback or later in the frame takes it in the next frame. A zero-length tween
// or sequence completes on its first step.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::tween {

enum class Ease { Linear, InSine, OutSine, OutQuad };
/// The library's default ease.
constexpr Ease kDefaultEase = Ease::OutQuad;
/// f(u) for u in 0..1.
float evaluate(Ease ease, float u);

struct TweenState; // internal

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    Tween& setEase(Ease e);
    /// Waits this long before starting (in the tween's own time base).
    Tween& setDelay(float seconds);
    /// true: real time, not affected by the time scale.
    Tween& setIgnoreTimeScale(bool ignore);
    Tween& onComplete(std::function<void()> fn);
    /// Stops the tween; with complete=true it jumps to the end and calls onComplete.
    void kill(bool complete = false);
    /// Still running (not completed, killed or orphaned by its target).
    bool isActive() const;
    float duration() const;

    std::shared_ptr<TweenState> state() const { return s_; }

private:
    std::shared_ptr<TweenState> s_;
};

/// A tween of a float from the getter's value at the moment it starts to `to`.
/// The tween ends quietly once `target` is destroyed; `get` and `set` are called
/// only while it is alive, so they may hold the target's parts directly.
Tween to(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
         float duration);
/// The same for a 3-component vector.
Tween to(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);

/// A sequence: a timeline of tweens, intervals and callbacks. Items are placed when
/// added (a tween's delay counts from its place); a tween in a sequence reads its
/// start value when the sequence reaches it. Every instant a frame passes (callbacks,
/// starts and ends of tweens) happens in timeline order, ties in the order added, so
/// a callback always fires, also when one frame jumps past its instant, and time
/// left over after one item carries into the next. A tween added to a sequence
/// belongs to it: it no longer runs on its own, killing it alone is ignored (with a
/// warning), its onComplete fires at its end. The sequence ends quietly once the
/// target of any of its tweens is destroyed.
class Sequence {
public:
    Sequence();
    /// Appends at the end of the timeline.
    Sequence& append(Tween t);
    /// Starts together with the tween or interval appended last.
    Sequence& join(Tween t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    /// Places a callback at an absolute instant of the timeline.
    Sequence& insertCallback(float at, std::function<void()> fn);
    Sequence& setIgnoreTimeScale(bool ignore);
    Sequence& onComplete(std::function<void()> fn);
    void kill(bool complete = false);
    bool isActive() const;
    float duration() const;

    std::shared_ptr<TweenState> state() const { return s_; }

private:
    std::shared_ptr<TweenState> s_;
};

/// Calls `fn` once after `delay` seconds; real time by default, as the game's
/// delayed calls want. Killing the returned tween cancels the call.
Tween delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

/// Kills every tween and sequence whose target is `target` (without completing); a
/// sequence counts as targeting every object its tweens target.
void killTweensOf(Object& target);
/// Number of running tweens and sequences (top level); for tests and benchmarks.
std::size_t activeCount();

} // namespace engine::tween
