#pragma once
// A background behind the doors. It only carries what the scene set: whether it
// has far-view layers that move at their own rate, and those layers, in the row
// order of paramValue::BG_A_POS_Y. The controller moves it; it does nothing itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class partsBg : public engine::Component {
public:
    bool bg1_flg = false;
    std::vector<engine::Ref<engine::GameObject>> frontSky;

    const char* typeName() const override { return "partsBg"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void remapRefs(const engine::RefRemap& remap) override;
};
