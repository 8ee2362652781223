#pragma once
// An object with an animator that rests in "Idle" (untagged), goes to "Wait" on
// b_On, from "Wait" to "Exit" on t_Hit, and from anywhere to "Gone" (tagged "end")
// on t_End; i_Pattern is there to be set.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

inline std::shared_ptr<const engine::anim::AnimatorController> buttonController(int defaultState = 0) {
    using namespace engine::anim;
    auto c = std::make_shared<AnimatorController>();
    c->name = "button";
    c->parameters = {{"b_On", ParamType::Bool, 0},
                     {"t_Hit", ParamType::Trigger, 0},
                     {"t_End", ParamType::Trigger, 0},
                     {"i_Pattern", ParamType::Int, 0}};
    c->states = {{"Idle", "", nullptr},
                 {"Wait", "Wait", nullptr},
                 {"Exit", "Exit", nullptr},
                 {"Gone", "end", nullptr}};
    c->transitions = {{Transition::kAnyState, 3, {{"t_End", Condition::Mode::If, 0}}},
                      {0, 1, {{"b_On", Condition::Mode::If, 0}}},
                      {1, 2, {{"t_Hit", Condition::Mode::If, 0}}}};
    c->defaultState = defaultState;
    return c;
}

inline engine::GameObject& animatedObject(const char* name, int defaultState = 0) {
    auto& obj = engine::GameObject::create(name);
    obj.addComponent<engine::anim::Animator>(buttonController(defaultState));
    return obj;
}

inline std::string stateOf(const engine::GameObject& obj) {
    return obj.getComponent<engine::anim::Animator>()->currentState().name;
}
