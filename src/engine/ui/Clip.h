#pragma once
// Cutting draw commands to an upright rectangle of the screen.
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

/// The part of `r` inside `clip` (both screen pixels); zero size when they do not meet.
Rect intersect(Rect r, Rect clip);
/// Cuts the command's triangles to `clip` (screen pixels), interpolating texture
/// coordinates; false when nothing is left. A fan of a convex polygon (every quad)
/// stays one fan, and an upright rectangle stays a rectangle whose fan starts at
/// its top-left corner, so the software renderer can still blit it.
bool clipCommand(DrawCommand& c, Rect clip);

} // namespace engine::ui
