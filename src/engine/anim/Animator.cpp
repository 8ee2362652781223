/*
 * Runs a controller as a state machine and writes the current clip onto the object tree. Each
 * advance() adds time, lets at most one transition fire and then samples the clip of the state it
 * ends in. restart() is the one reset, shared by construction, enabling and a controller swap.
 * Parameter slots run parallel to the controller's parameter list, so an index found by name
 * serves both. Clip keys can run hooks that come back into this object, so playback re-checks its
 * state after applying them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::anim {
namespace {
// Normalized time of a state without a clip of its own length runs in seconds.
constexpr float kUnclippedLength = 1;
} // namespace

// Only the controller is taken over. The other's resolved targets belong to its own object tree,
// so the copy looks up its own.
Animator::Animator(const Animator& other) : Component(other), controller_(other.controller_) { restart(); }

// ---------------------------------------------------------------- lifecycle

void Animator::awake() { reportProblems(); }

void Animator::reportProblems() const {
    if (!controller_) return;
    for (const std::string& p : controller_->problems())
        log::warning("animator on " + gameObject().name() + ": controller \"" + controller_->name + "\" " +
                     p);
}

void Animator::onEnable() {
    restart();
    World::get().extension<AnimatorList>().add(*this);
}

// Values and state stay as they were, so the getters still answer while disabled; the next
// enabling resets them.
void Animator::onDisable() { World::get().extension<AnimatorList>().remove(*this); }

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    // Must follow the swap directly: slots, state index and clip pointer all refer to the previous
    // controller.
    restart();
    if (isActiveAndEnabled()) reportProblems();
}

void Animator::restart() {
    values_.clear();
    state_ = -1;
    stateTime_ = 0;
    fresh_ = true;
    // Emptying this also ends an applyClip() loop still running further up the stack, when one of
    // its keys led here.
    targets_.clear();
    targetsOf_ = nullptr;
    if (!controller_) return;
    // One slot per parameter, in the same order. Bools and triggers are brought to 0 or 1, so a
    // default of 5 becomes 1; ints keep their value.
    for (const Parameter& p : controller_->parameters)
        values_.push_back(p.type == ParamType::Int ? p.defaultValue : int(p.defaultValue != 0));
    const int count = static_cast<int>(controller_->states.size());
    if (count == 0) return;
    const int d = controller_->defaultState;
    // A default state out of range falls back to the first: 7 with three states starts in 0.
    state_ = d >= 0 && d < count ? d : 0;
}

// ---------------------------------------------------------------- parameters

int Animator::paramIndex(const std::string& name) const {
    return controller_ ? controller_->parameterIndex(name) : -1;
}

int Animator::writableParam(const std::string& name, ParamType type) const {
    if (!isActiveAndEnabled()) return -1;
    const int i = paramIndex(name);
    if (i >= 0 && controller_->parameters[i].type == type) return i;
    // Indexed by ParamType, so the order must match that enum.
    static const char* const kinds[] = {"bool", "int", "trigger"};
    log::warning("animator on " + gameObject().name() + ": no " + kinds[int(type)] + " parameter \"" + name +
                 "\" in controller \"" + (controller_ ? controller_->name : std::string()) +
                 "\"; the change is ignored");
    return -1;
}

void Animator::setBool(const std::string& name, bool v) {
    if (int i = writableParam(name, ParamType::Bool); i >= 0) values_[i] = v;
}

void Animator::setInteger(const std::string& name, int v) {
    if (int i = writableParam(name, ParamType::Int); i >= 0) values_[i] = v;
}

void Animator::setTrigger(const std::string& name) {
    // The slot stays set until a transition that tests it fires; setting it twice before then
    // counts once.
    if (int i = writableParam(name, ParamType::Trigger); i >= 0) values_[i] = 1;
}

bool Animator::getBool(const std::string& name) const {
    const int i = paramIndex(name);
    return i >= 0 && values_[i] != 0;
}

int Animator::getInteger(const std::string& name) const {
    const int i = paramIndex(name);
    return i >= 0 ? values_[i] : 0;
}

// ---------------------------------------------------------------- transitions

bool Animator::conditionsHold(const std::vector<Condition>& conds) const {
    // An empty list holds, so a transition without conditions depends on its exit time alone, if
    // it has one.
    for (const Condition& c : conds) {
        const int i = paramIndex(c.parameter);
        if (i < 0) return false;
        const int v = values_[i];
        bool holds = false;
        switch (c.mode) {
        case Condition::Mode::If: holds = v != 0; break;
        case Condition::Mode::IfNot: holds = v == 0; break;
        case Condition::Mode::Equals: holds = v == c.value; break;
        case Condition::Mode::NotEqual: holds = v != c.value; break;
        case Condition::Mode::Greater: holds = v > c.value; break;
        case Condition::Mode::Less: holds = v < c.value; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::mayFire(const Transition& t) const {
    if (t.to < 0 || t.to >= static_cast<int>(controller_->states.size())) return false;
    // Without this, a condition that stays true would re-enter the state at each step and keep its
    // clip near the entry point.
    if (t.from == Transition::kAnyState && t.to == state_ && !t.canTransitionToSelf) return false;
    // Normalized time is not wrapped for looping clips: an exit time of 1.5 on a 2 s clip at speed
    // 1 is reached after 3 s, in the second round.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    return conditionsHold(t.conditions);
}

// The first match in list order wins, and any-state transitions go before those of the current
// state.
const Transition* Animator::firingTransition() const {
    for (const Transition& t : controller_->transitions)
        if (t.from == Transition::kAnyState && mayFire(t)) return &t;
    for (const Transition& t : controller_->transitions)
        if (t.from == state_ && mayFire(t)) return &t;
    return nullptr;
}

void Animator::consumeTriggers(const Transition& t) {
    for (const Condition& c : t.conditions) {
        const int i = paramIndex(c.parameter);
        if (i >= 0 && controller_->parameters[i].type == ParamType::Trigger) values_[i] = 0;
    }
}

void Animator::enter(int state, float normalizedTime) {
    state_ = state;
    // stateLength() reads state_, so the new state must be set first. Entering a 2 s clip at 0.75
    // starts it at 1.5 s.
    stateTime_ = normalizedTime * stateLength();
    // Forces a new lookup of the paths, even when both states share one clip.
    targetsOf_ = nullptr;
}

// ---------------------------------------------------------------- playback

float Animator::stateLength() const {
    const Clip* clip = controller_->states[state_].clip.get();
    return clip && clip->length > 0 ? clip->length : kUnclippedLength;
}

float Animator::normalizedTime() const { return stateTime_ / stateLength(); }

float Animator::entryTime(const Transition& t) const {
    switch (t.entry) {
    case Transition::Entry::Start: return 0;
    // Left at 0.25, the next state starts at 0.75; left at 1.4, the clamp makes it start at 0.
    case Transition::Entry::Mirrored: return 1 - std::clamp(normalizedTime(), 0.0f, 1.0f);
    }
    return 0;
}

void Animator::advance(float dt) {
    // Keeps the states alive should a hook reached from a clip swap the controller.
    const std::shared_ptr<const AnimatorController> playing = controller_;
    if (!playing || state_ < 0) return;
    if (fresh_)
        fresh_ = false;
    else
        stateTime_ = std::max(0.0f, stateTime_ + dt * playing->states[state_].speed);
    // Tested after the time is added, so an exit time reached in this step fires in this step.
    if (const Transition* t = firingTransition()) {
        consumeTriggers(*t);
        // The state being left shows where it got to (its last key, once run out),
        // so that what the next state does not key stays there.
        const float entry = entryTime(*t);
        applyClip();
        // The index t->to belongs to the controller that was playing; in another one it could name
        // a different state or none.
        if (controller_ != playing) return;
        enter(t->to, entry);
    }
    applyClip();
}

void Animator::resolveTargets(const Clip& clip) {
    targets_.clear();
    for (const Track& track : clip.tracks) {
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().findChild(track.path);
        if (!target)
            log::warning("animator on " + gameObject().name() + ": clip \"" + clip.name + "\" keys \"" +
                         track.path + "\", which is not there");
        // A missing target still takes an entry, which keeps targets_[i] paired with tracks[i].
        targets_.emplace_back(target);
    }
    targetsOf_ = &clip;
}

void Animator::applyClip() {
    if (state_ < 0) return;
    const Clip* clip = controller_->states[state_].clip.get();
    if (!clip) return;
    // Paths are looked up once per entry into a state, so a missing object is not logged at every
    // step.
    if (targetsOf_ != clip) resolveTargets(*clip);
    const float t = clipTime(*clip, stateTime_);
    // A key may switch objects on or off, whose hooks may restart this animator:
    // re-check the bounds each time round.
    for (std::size_t i = 0; i < clip->tracks.size() && i < targets_.size(); ++i)
        if (GameObject* target = targets_[i].get()) applyTrack(*target, clip->tracks[i], t);
}

StateInfo Animator::currentState() const {
    if (!controller_ || state_ < 0) return {};
    const State& s = controller_->states[state_];
    return {s.name, s.tag, normalizedTime()};
}

} // namespace engine::anim
