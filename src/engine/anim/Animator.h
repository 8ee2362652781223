#pragma once
// Plays an AnimatorController on its object. Advances in the animate phase with
// game time; transitions are immediate (a transition may enter its destination
// part-way, at a time derived from the source state's); a trigger is consumed by the transition
// that uses it. When its object becomes active it starts again from the default
// state with default parameters. Parameter changes while inactive are dropped.
// Sprite keys resolve their names through anim::spriteResolver (Sampling.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Sampling.h"
#include "engine/core/Component.h"

namespace engine::anim {

struct StateInfo {
    std::string name;
    std::string tag;
    /// State time / clip length (a state without a clip of some length counts
    /// seconds); grows past 1 once the clip has run through.
    float normalizedTime = 0;
    bool hasTag(const std::string& t) const { return tag == t; }
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) : controller_(std::move(c)) { restart(); }
    /// A copy plays the same controller from its default state.
    Animator(const Animator& other);

    const char* typeName() const override { return "Animator"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// Replaces the controller and starts it from its default state.
    void setController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controller() const { return controller_.get(); }

    void setBool(const std::string& name, bool v);
    void setInteger(const std::string& name, int v);
    void setTrigger(const std::string& name);
    bool getBool(const std::string& name) const;
    int getInteger(const std::string& name) const;

    /// The current state of layer 0.
    StateInfo currentState() const;

    /// One step of playback: transitions, then the clip applied. Called by the
    /// animate phase; tests and benchmarks may call it directly.
    void advance(float dt);

private:
    void restart();
    void reportProblems() const;
    int paramIndex(const std::string& name) const;
    /// The parameter's slot when it exists with that type and the animator plays;
    /// -1 (after saying why, for a bad name) otherwise.
    int writableParam(const std::string& name, ParamType type) const;
    bool conditionsHold(const std::vector<Condition>& conds) const;
    /// The transition that fires now, or nullptr.
    const Transition* firingTransition() const;
    bool mayFire(const Transition& t) const;
    void consumeTriggers(const Transition& t);
    /// Enters the state at `normalizedTime` of its clip (0: its start).
    void enter(int state, float normalizedTime = 0);
    void resolveTargets(const Clip& clip);
    void applyClip();
    float normalizedTime() const;
    /// Seconds of the current state that make one unit of normalized time.
    float stateLength() const;
    /// Normalized time at which `t` enters its destination, from the current state.
    float entryTime(const Transition& t) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> values_;
    int state_ = -1; // -1 without a usable controller
    float stateTime_ = 0;
    bool fresh_ = true;                    // the next advance shows the state at time 0
    std::vector<Ref<GameObject>> targets_; // per track of the current clip
    const Clip* targetsOf_ = nullptr;      // the clip targets_ was resolved for
};

} // namespace engine::anim
