/*
 * Builds the shared TweenState behind each handle and puts it on the current world's TweenList,
 * which steps it later. Setters change that same state, so they still count after the tween is
 * listed. Adding a tween to a sequence sets inSequence: the list then skips and drops it, while
 * the sequence's items keep it alive. Times on a sequence's timeline are fixed as items are added,
 * so the order of the append, join and interval calls matters.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenList.h"

namespace engine::tween {
namespace {

TweenList& list() { return World::get().extension<TweenList>(); }

std::shared_ptr<TweenState> enlist(std::shared_ptr<TweenState> s) {
    list().add(s);
    return s;
}

void kill(const std::shared_ptr<TweenState>& s, bool completeIt) {
    if (!s || s->done) return;
    if (s->inSequence) {
        log::warning("tween: a tween inside a sequence ends with its sequence; kill the sequence");
        return;
    }
    if (completeIt)
        complete(*s);
    else
        endQuietly(*s);
}

std::shared_ptr<TweenState> callbackLeaf(std::function<void()> fn) {
    auto leaf = std::make_shared<TweenState>();
    leaf->action = std::move(fn);
    return leaf;
}

// A tween joins the timeline from scratch, whatever it did on its own before.
void place(TweenState& seq, const std::shared_ptr<TweenState>& t, double at) {
    if (!t || t->done || t->inSequence || t->isSequence) {
        log::warning("sequence: only a fresh tween can be added; ignored");
        return;
    }
    t->inSequence = true;
    t->started = false;
    t->position = 0;
    // A finished sequence will not play the tween, so it is ended here; otherwise its handle would
    // go on reporting itself active.
    if (seq.done) {
        t->done = true;
        return;
    }
    // With at = 2, a delay of 0.5 and a duration of 1, the item runs from 2.5 to 3.5. lastStart
    // becomes 2, without the delay, so a joined tween counts its own delay from the same instant.
    // A setDelay() made after this no longer moves the item.
    const double start = at + t->delay;
    seq.items.push_back({t, start, start + t->duration});
    seq.lastStart = at;
    seq.length = std::max(seq.length, start + t->duration);
}

// Leaves lastStart alone, so a join() after a callback still lines up with the last tween or
// interval. A callback placed past the end lengthens the timeline.
void addCallback(TweenState& seq, double at, std::function<void()> fn) {
    seq.items.push_back({callbackLeaf(std::move(fn)), at, at});
    seq.length = std::max(seq.length, at);
}

} // namespace

// ---------------------------------------------------------------- Tween

Tween& Tween::setEase(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (s_) s_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
    if (s_) s_->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) { tween::kill(s_, complete); }
bool Tween::isActive() const { return s_ && !s_->done; }
float Tween::duration() const { return s_ ? float(s_->duration) : 0.0f; }

Tween to(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    auto s = std::make_shared<TweenState>();
    if (!target.isAlive()) {
        log::warning("tween: the target is already destroyed; nothing moves");
        // Marked done and not listed: the caller still gets a usable handle, whose isActive() is
        // false.
        s->done = true;
        return Tween(s);
    }
    s->target = Ref<Object>(target);
    s->get = std::move(get);
    s->set = std::move(set);
    s->to = to;
    s->duration = std::max(0.0f, duration);
    return Tween(enlist(std::move(s)));
}

Tween to(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
         float duration) {
    // The state holds only vector accessors, so the float travels in x while y and z go from 0 to
    // 0.
    return tween::to(
        target,
        [get = std::move(get)] {
            return Vec3{get(), 0, 0};
        },
        [set = std::move(set)](Vec3 v) { set(v.x); }, Vec3{to, 0, 0}, duration);
}

Tween delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto s = callbackLeaf(std::move(fn));
    // The wait is stored as the duration, not the delay, so duration() reports it.
    s->duration = std::max(0.0f, delay);
    s->ignoreTimeScale = ignoreTimeScale;
    return Tween(enlist(std::move(s)));
}

// ---------------------------------------------------------------- Sequence

Sequence::Sequence() : s_(std::make_shared<TweenState>()) {
    // Listed while still empty. A sequence of zero length completes on its first step, so items
    // must be added before the list's next pass.
    s_->isSequence = true;
    enlist(s_);
}

Sequence& Sequence::append(Tween t) {
    place(*s_, t.state(), s_->length);
    return *this;
}

Sequence& Sequence::join(Tween t) {
    place(*s_, t.state(), s_->lastStart);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // If the timeline ends at 2, an interval of 1 sets lastStart to 2 and length to 3: join() then
    // places at 2, append() at 3.
    s_->lastStart = s_->length;
    s_->length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    addCallback(*s_, s_->length, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    addCallback(*s_, std::max(0.0f, at), std::move(fn));
    return *this;
}

Sequence& Sequence::setIgnoreTimeScale(bool ignore) {
    s_->ignoreTimeScale = ignore;
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
    s_->onComplete = std::move(fn);
    return *this;
}

void Sequence::kill(bool complete) { tween::kill(s_, complete); }
bool Sequence::isActive() const { return !s_->done; }
float Sequence::duration() const { return float(s_->length); }

// ---------------------------------------------------------------- the list

void killTweensOf(Object& target) { list().killTweensOf(target.id()); }
std::size_t activeCount() { return list().activeCount(); }

} // namespace engine::tween
