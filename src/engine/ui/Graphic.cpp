/*
 * Gives graphics their faded draw colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/DrawList.h"

namespace engine::ui {

Color Graphic::tinted(const DrawContext& ctx) const {
    Color c = color;
    // Alpha 0.5 under 0.5 gives 0.25; `color` stays unchanged.
    c.a *= ctx.alpha;
    return c;
}

} // namespace engine::ui
