#include "engine/tween/TweenState.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"

namespace engine::tween {
namespace {

// Positions are sums of float frame times: ten frames of 0.1 s reach an event at 1.0 s.
bool reached(double position, double instant) { return position + Time::kInstantSlack >= instant; }

bool targetAlive(const TweenState& s) { return !s.hasTarget() || s.target.get(); }

bool targetsAlive(const TweenState& s) {
    return targetAlive(s) && std::all_of(s.items.begin(), s.items.end(),
                                         [](const SequenceItem& i) { return targetAlive(*i.leaf); });
}

// The three moments of a leaf. Each answers false when the target is gone, so
// that nothing touches a destroyed object.
bool begin(TweenState& leaf) {
    if (!targetAlive(leaf)) return false;
    if (leaf.get) leaf.from = leaf.get();
    leaf.started = true;
    return true;
}

bool apply(TweenState& leaf, double u) {
    if (!targetAlive(leaf)) return false;
    if (leaf.set) leaf.set(leaf.from + (leaf.to - leaf.from) * evaluate(leaf.ease, float(u)));
    return true;
}

bool finish(TweenState& leaf) {
    if (!targetAlive(leaf)) return false;
    if (leaf.set) leaf.set(leaf.to);
    leaf.done = true;
    // Each fires once; moved out so that the callbacks may reuse the handle.
    auto action = std::move(leaf.action);
    auto done = std::move(leaf.onComplete);
    if (action) action();
    if (done) done();
    return true;
}

void stepLeaf(TweenState& s, double dt) {
    if (!targetAlive(s)) return endQuietly(s);
    const double end = s.delay + s.duration;
    s.position = std::min(s.position + dt, end);
    if (reached(s.position, end)) s.position = end;
    bool ok = true;
    if (!s.started && reached(s.position, s.delay)) ok = begin(s);
    if (ok && s.started) ok = s.position >= end ? finish(s) : apply(s, (s.position - s.delay) / s.duration);
    if (!ok) endQuietly(s);
}

// The item whose next moment (begin, or end once begun) comes first up to
// `position`; on a tie the one placed first. -1: none.
int nextEvent(const TweenState& s, double position) {
    int best = -1;
    double bestAt = 0;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const SequenceItem& item = s.items[i];
        if (item.leaf->done) continue;
        const double at = item.leaf->started ? item.end : item.start;
        if (!reached(position, at)) continue;
        if (best < 0 || at < bestAt - 1e-9) {
            best = int(i);
            bestAt = at;
        }
    }
    return best;
}

// Every moment passed in this step happens, in timeline order, before the running
// tweens take their values for the new position: a frame that jumps past a
// callback still fires it, and the next tween starts from where the last ended.
void stepSequence(TweenState& s, double dt) {
    if (!targetsAlive(s)) return endQuietly(s);
    s.stepping = true;
    double position = std::min(s.position + dt, s.length);
    bool ok = true;
    while (ok && !s.done) {
        if (s.completeRequested) position = s.length;
        if (reached(position, s.length)) position = s.length;
        const int i = nextEvent(s, position);
        if (i < 0) break;
        // Held apart from the list: a callback may add items to it.
        const std::shared_ptr<TweenState> leaf = s.items[std::size_t(i)].leaf;
        ok = (leaf->started ? finish(*leaf) : begin(*leaf)) && targetsAlive(s);
    }
    s.stepping = false;
    if (!ok) return endQuietly(s);
    if (s.done) return; // killed by one of its callbacks
    s.position = position;
    for (const SequenceItem& item : s.items) {
        if (!item.leaf->started || item.leaf->done) continue;
        if (!apply(*item.leaf, (position - item.start) / (item.end - item.start))) return endQuietly(s);
    }
    if (position < s.length) return;
    s.done = true;
    auto done = std::move(s.onComplete);
    if (done) done();
}

} // namespace

void step(TweenState& s, double dt) {
    if (s.done) return;
    if (s.isSequence)
        stepSequence(s, dt);
    else
        stepLeaf(s, dt);
}

void endQuietly(TweenState& s) {
    s.done = true;
    for (const SequenceItem& item : s.items)
        item.leaf->done = true;
}

void complete(TweenState& s) {
    if (s.done) return;
    if (s.stepping) {
        s.completeRequested = true;
        return;
    }
    step(s, std::numeric_limits<double>::infinity());
}

bool actsOn(const TweenState& s, ObjectId target) {
    return (s.hasTarget() && s.target.id() == target) ||
           std::any_of(s.items.begin(), s.items.end(),
                       [&](const SequenceItem& i) { return actsOn(*i.leaf, target); });
}

} // namespace engine::tween
