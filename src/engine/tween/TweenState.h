#pragma once
// Internal: the state behind a Tween or Sequence handle, and how it steps.
// A leaf is a value tween, a delayed call or a sequence callback (a leaf of zero
// duration with an action); a sequence is a timeline of leaves placed at fixed times.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

struct SequenceItem {
    std::shared_ptr<TweenState> leaf;
    double start = 0; // the leaf begins (reads its start value) here
    double end = 0;   // and completes here
};

struct TweenState {
    // ---- what it does
    Ref<Object> target; // null id: no target (delayed calls, callbacks)
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 from, to;
    Ease ease = kDefaultEase;
    double delay = 0, duration = 0;
    std::function<void()> action; // delayed calls and sequence callbacks
    std::function<void()> onComplete;
    bool ignoreTimeScale = false;

    bool isSequence = false;
    std::vector<SequenceItem> items;
    double length = 0;    // end of the timeline
    double lastStart = 0; // where join() places the next item

    // ---- playback
    double position = 0;
    bool started = false;
    bool done = false; // completed, killed or ended with its target
    bool inSequence = false;
    bool stepping = false;
    bool completeRequested = false;

    bool hasTarget() const { return target.id().isValid(); }
};

/// Advances a top-level tween or sequence by dt seconds of its own time base.
void step(TweenState& s, double dt);
/// Ends without completing: no callbacks from here on.
void endQuietly(TweenState& s);
/// Jumps to the end, completing everything still ahead on the way.
void complete(TweenState& s);
/// Whether the tween or one of the sequence's tweens acts on `target`.
bool actsOn(const TweenState& s, ObjectId target);

} // namespace engine::tween
