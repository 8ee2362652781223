#pragma once
// Keeps its object's layout rectangle in a width : height ratio. The modes that
// follow the parent also centre the rectangle on the parent's: fit inside it
// (letterboxed) or envelope it (covering it, the excess to be cropped by a clip
// above). The rectangle is kept every frame and at once when the ratio changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class AspectRatioFitter : public Component {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode = AspectMode::None;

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
    static Vec2 fittedSize(AspectMode mode, float ratio, Vec2 own, Vec2 parent);

private:
    float aspectRatio_ = 1;
};

} // namespace engine::ui
