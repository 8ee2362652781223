/*
 * Steps a world's tweens once a frame, then sweeps out the entries that have ended or moved into a
 * sequence. Killing only ends an entry's state and leaves it listed until that sweep, so a
 * callback may kill tweens without shifting the entries being walked.
 */
#include "engine/tween/TweenList.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine::tween {

TweenList::TweenList(World& world) {
    world.addSystem(
        Phase::Scheduled, [this] { advance(); }, World::kOrderTweens);
}

TweenList::~TweenList() {
    for (auto& s : running_)
        endQuietly(*s);
}

void TweenList::add(std::shared_ptr<TweenState> s) { running_.push_back(std::move(s)); }

void TweenList::advance() {
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Entries added by callbacks during the pass wait for the next frame; the list
    // may grow meanwhile, so it is indexed afresh each time.
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Refers to the shared state, not the vector's element, so it stays valid when a
        // callback's add() reallocates the list.
        TweenState& s = *running_[i];
        if (!s.inSequence) step(s, s.ignoreTimeScale ? real : scaled);
    }
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](const auto& s) { return s->done || s->inSequence; }),
                   running_.end());
}

void TweenList::killTweensOf(ObjectId target) {
    // A tween inside a sequence is passed over; actsOn() finds it through its sequence, which ends
    // as a whole.
    for (auto& s : running_)
        if (!s->done && !s->inSequence && actsOn(*s, target)) endQuietly(*s);
}

std::size_t TweenList::activeCount() const {
    return std::size_t(std::count_if(running_.begin(), running_.end(),
                                     [](const auto& s) { return !s->done && !s->inSequence; }));
}

} // namespace engine::tween
