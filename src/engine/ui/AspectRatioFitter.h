#pragma once
// Keeps its object's layout rectangle in a width : height ratio. The modes that
// follow the parent also centre the rectangle on the parent's: inside it (with
// bars on two sides) or covering it (the excess to be cropped by a mask above).
// The rectangle is kept every frame and at once when the ratio changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class AspectRatioFitter : public Component {
public:
    /// How the rectangle is sized: left alone, from its own width or height, or from the
    /// parent's rectangle, inside it or covering it.
    enum class Fit { Free, WidthSetsHeight, HeightSetsWidth, InsideParent, CoverParent };

    Fit fit = Fit::Free;

    float aspectRatio() const { return aspectRatio_; }
    /// Width divided by height; a ratio that is not positive or not finite is ignored.
    void setAspectRatio(float ratio);

    const char* typeName() const override { return "AspectRatioFitter"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void awake() override { apply(); }
    void update() override { apply(); }
    /// Sets the rectangle now (and the position, in the modes that follow the parent).
    void apply();
    /// The rectangle a mode gives for `own` inside a parent of `parent` size.
    static Vec2 fittedSize(Fit mode, float ratio, Vec2 own, Vec2 parent);

private:
    float aspectRatio_ = 1;
};

} // namespace engine::ui
