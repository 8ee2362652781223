#pragma once
// The round option button that a long press brings up over the car, with the
// ring that fills while the finger stays down. Its animator: bool "b_On", trigger
// "t_Hit", and a short hop that ends in a state tagged "Exit".
#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
}

namespace content {

struct OptionButton {
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::ui::Image> ring;
};

/// The button "btn_option" under `parent` (hidden), in the upper left where a
/// parent's finger lands, clear of the button panel; its ring "img_setting_waku"
/// is a child drawn over it, filled radially from the top.
OptionButton buildOptionButton(engine::GameObject& parent);

} // namespace content
