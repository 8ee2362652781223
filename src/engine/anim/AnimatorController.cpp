/*
 * Finds parameters by name and lists the indices and names in the data that lead nowhere, changing
 * nothing.
 */
#include "engine/anim/AnimatorController.h"

namespace engine::anim {

// With duplicate names the first one is found, so a later one cannot be reached by name.
int AnimatorController::parameterIndex(const std::string& paramName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    const int count = static_cast<int>(states.size());
    if (count == 0)
        out.push_back("has no states");
    else if (defaultState < 0 || defaultState >= count)
        out.push_back("default state " + std::to_string(defaultState) + " does not exist");
    // Without states, each transition is reported too, as no destination index is in range.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t = transitions[i];
        const std::string which = "transition " + std::to_string(i);
        if (t.to < 0 || t.to >= count) out.push_back(which + " leads to a state that does not exist");
        // kAnyState is itself negative, so it has to be let through before the range test.
        if (t.from != Transition::kAnyState && (t.from < 0 || t.from >= count))
            out.push_back(which + " starts from a state that does not exist");
        for (const Condition& c : t.conditions)
            if (parameterIndex(c.parameter) < 0)
                out.push_back(which + " tests the unknown parameter \"" + c.parameter + "\"");
    }
    return out;
}

} // namespace engine::anim
