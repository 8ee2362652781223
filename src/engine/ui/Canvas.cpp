/*
 * Registers enabled canvases for drawing and fits the reference area to the screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine::ui {

void Canvas::onEnable() { uiRegistry().canvases.add(*this); }
void Canvas::onDisable() { uiRegistry().canvases.remove(*this); }

float CanvasScaler::expandScale(Vec2 screen, Vec2 reference) {
    // The fallback of 1 also keeps apply() from dividing by zero.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void CanvasScaler::apply() {
    const Vec2 screen{float(Screen::width()), float(Screen::height())};
    const float scale = expandScale(screen, referenceResolution);
    if (auto* canvas = gameObject().getComponent<Canvas>()) canvas->setScaleFactor(scale);
    // A 1920 x 1080 screen with an 800 x 600 reference has scale min(2.4, 1.8) = 1.8 and size
    // about 1067 x 600.
    transform().size = {screen.x / scale, screen.y / scale};
}

} // namespace engine::ui
