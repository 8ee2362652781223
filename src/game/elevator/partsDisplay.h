#pragma once
// The floor display: a label image and a direction arrow, switched between the
// sprites the scene gave it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/toolkit/paramValue.h"

class partsDisplay : public engine::Component {
public:
    engine::Ref<engine::GameObject> number;
    engine::Ref<engine::GameObject> arrow;
    /// Floor labels by FLOOR.
    std::array<engine::ui::SpritePtr, paramValue::FLOOR::max> sprNumber;
    /// Arrows by EV_MOVE: down, stop, up.
    std::array<engine::ui::SpritePtr, 3> sprArrow;

    /// The floor's label with the stop arrow.
    void picFloor(int num);
    /// The floor's label with the arrow of mov.
    void picMove(int num, int mov);

    const char* typeName() const override { return "partsDisplay"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void remapRefs(const engine::RefRemap& remap) override;
};
