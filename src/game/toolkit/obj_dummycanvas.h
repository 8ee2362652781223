#pragma once
// Makes a background rectangle, and its companions in obj_bg, as tall as the
// canvas and as wide as the safe area, once, at its first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

class obj_dummycanvas : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> obj_bg;
    engine::Ref<engine::ui::Canvas> p_canvas;
    bool first_init = false;

    void init();

    const char* typeName() const override { return "obj_dummycanvas"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void remapRefs(const engine::RefRemap& remap) override;
    void start() override { init(); }
};
