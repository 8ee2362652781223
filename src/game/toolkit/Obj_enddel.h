#pragma once
// Removes its object once the animator on it reaches a state tagged "end".
// Placed on animated objects by content; no code adds it.
#include "engine/core/Component.h"

class Obj_enddel : public engine::Component {
public:
    const char* typeName() const override { return "Obj_enddel"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void update() override;
};
