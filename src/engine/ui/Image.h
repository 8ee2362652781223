#pragma once
// An image on a canvas: a sprite (or a flat colour without one) stretched over the
// object's layout rectangle, simple or filled.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left, clockwise.
    int fillOrigin = 0;
    float fillAmount = 1;

    const char* typeName() const override { return "Image"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void draw(DrawList& out, const DrawContext& ctx) const override;
    /// The layout size becomes the sprite's own size in canvas units.
    void setNativeSize();
};

} // namespace engine::ui
