#pragma once
// A button panel. init() makes its ten floor buttons from one template; floorSet()
// shows those of a floor range and lays them out in one column (up to five) or two.
// The open and close touch areas belong to the panel too.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/toolkit/paramValue.h"

class partsButton : public engine::Component {
public:
    /// Template of one floor button; gone once init() has copied it.
    engine::Ref<engine::GameObject> number;
    /// The label image inside the template.
    engine::Ref<engine::GameObject> Cnumber;
    engine::Ref<engine::GameObject> open;
    engine::Ref<engine::GameObject> close;
    /// Floor labels by FLOOR.
    std::array<engine::ui::SpritePtr, paramValue::FLOOR::max> sprNumber;
    /// The floor buttons by FLOOR, made by init().
    std::array<engine::Ref<engine::GameObject>, paramValue::FLOOR::max> numObj;

    /// Makes the floor buttons "numB2" … "numR" (hidden) and removes the template.
    void init();
    /// Shows the buttons of floors min to max at their places for the order _sort
    /// (O_EV_SORT); hides the others.
    void floorSet(int _sort, int min, int max);
    /// The object name of a floor's button: "num" and the floor's name ("numB2", "numN1", "numR").
    static std::string buttonName(int floor);
    /// The slot from the bottom of the d-th button of a range of diff + 1 buttons.
    static int slotOf(int _sort, int diff, int d);

    const char* typeName() const override { return "partsButton"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void remapRefs(const engine::RefRemap& remap) override;
};
