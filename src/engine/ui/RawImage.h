#pragma once
// A texture drawn over the layout rectangle (the camera preview).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    const char* typeName() const override { return "RawImage"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void draw(DrawList& out, const DrawContext& ctx) const override;
};

} // namespace engine::ui
