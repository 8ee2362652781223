#pragma once
// A named piece of an atlas page.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect; // in texture pixels, y down from the top of the page
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 1; // atlas pages are drawn at twice the reference scale: 2

    /// Size in canvas units.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine::ui
