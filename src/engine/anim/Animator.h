#pragma once
// Plays an AnimatorController on its object. Advances in the animate phase with
// game time; transitions are immediate; a trigger is consumed by the transition
// that uses it. When its object becomes active it starts again from the default
// state with default parameters. Parameter changes while inactive are dropped.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine::anim {

struct StateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0; // state time / clip length; grows past 1 on loops
    bool hasTag(const std::string& t) const { return tag == t; }
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) : controller_(std::move(c)) {}

    const char* typeName() const override { return "Animator"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void onEnable() override;
    void onDisable() override;

    void setController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controller() const { return controller_.get(); }

    void setBool(const std::string& name, bool v);
    void setInteger(const std::string& name, int v);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool getBool(const std::string& name) const;
    int getInteger(const std::string& name) const;

    /// The current state of layer 0.
    StateInfo currentState() const;

    /// One step of playback: transitions, then the clip applied. Called by the
    /// animate phase; tests and benchmarks may call it directly.
    void advance(float dt);

private:
    void restart();
    int paramIndex(const std::string& name) const;
    bool conditionsHold(const std::vector<Condition>& conds) const;
    void enter(int state);
    void applyClip();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> values_;
    int state_ = 0;
    float stateTime_ = 0;
};

} // namespace engine::anim
