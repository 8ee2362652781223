#pragma once
// The one way graphics turn into triangles: a convex polygon given in fractions of
// a local rectangle (0..1 per axis, (0, 0) bottom-left), mapped to the screen and
// onto the texture.
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

struct Patch {
    Rect local; // the rectangle in the graphic's local units
    /// Texture coordinates: fraction (fx, fy) reads (uv.x + fx * uv.w, uv.y + fy * uv.h),
    /// v growing downward as on the texture.
    Rect uv{0, 1, 1, -1};
};

/// Adds a triangle fan around fractions[0] (a quad: its four corners in order).
void addFan(DrawList& out, const DrawContext& ctx, const Patch& patch, const Vec2* fractions, int count,
            Texture* texture, Color color);
/// The whole rectangle.
void addQuad(DrawList& out, const DrawContext& ctx, const Patch& patch, Texture* texture, Color color);

} // namespace engine::ui
