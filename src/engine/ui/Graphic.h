#pragma once
// Base of what a canvas draws: a colour and a place in the draw order (the
// hierarchy order under its canvas).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class DrawList;
struct DrawContext;

class Graphic : public Component {
public:
    Color color;
    /// Adds this graphic's quads to the list; ctx has the world-to-screen map and
    /// the alpha multiplied down from canvas groups.
    virtual void draw(DrawList& out, const DrawContext& ctx) const = 0;

protected:
    /// The colour with the canvas groups' alpha applied.
    Color tinted(const DrawContext& ctx) const;
};

} // namespace engine::ui
