#include "engine/ui/RawImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Patch.h"

namespace engine::ui {

// uvRect follows the layout's convention (y up from the bottom of the texture); the
// texture's rows run downward.
void RawImage::draw(DrawList& out, const DrawContext& ctx) const {
    const Color c = tinted(ctx);
    if (c.a <= 0) return;
    const bool textured = texture && texture->width() > 0;
    const Patch patch{transform().localRect(), {uvRect.x, 1 - uvRect.y, uvRect.w, -uvRect.h}};
    addQuad(out, ctx, patch, textured ? texture.get() : nullptr, c);
}

} // namespace engine::ui
