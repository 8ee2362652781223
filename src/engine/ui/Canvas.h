#pragma once
// A screen-space canvas. Its object is the root of a UI tree whose units are
// canvas units: the origin at the screen centre, y up, one unit = scaleFactor
// pixels. Canvases draw in sorting order (lower first), each in hierarchy order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Registry.h"

namespace engine::ui {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    const char* typeName() const override { return "Canvas"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void onEnable() override;
    void onDisable() override;

    /// Pixels per canvas unit (set by a CanvasScaler; 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f) { scaleFactor_ = f; }

private:
    float scaleFactor_ = 1;
};

/// The canvas scaler's Expand mode: the reference area always fits inside the screen,
/// and the canvas grows beyond the reference along the longer axis.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{800, 600};

    const char* typeName() const override { return "CanvasScaler"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void awake() override { apply(); }
    void update() override { apply(); }
    /// Sets the canvas's scale factor and its object's size from the screen.
    void apply();
    /// min(screenW / refW, screenH / refH).
    static float expandScale(Vec2 screen, Vec2 reference);
};

} // namespace engine::ui
