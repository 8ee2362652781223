#include "engine/ui/Patch.h"

#include "engine/ui/Texture.h"

namespace engine::ui {

void addFan(DrawList& out, const DrawContext& ctx, const Patch& patch, const Vec2* fractions, int count,
            Texture* texture, Color color) {
    if (count < 3) return;
    auto vertex = [&](Vec2 f) {
        const Vec2 local{patch.local.x + f.x * patch.local.w, patch.local.y + f.y * patch.local.h};
        return Vertex{ctx.toScreen.apply(local),
                      {patch.uv.x + f.x * patch.uv.w, patch.uv.y + f.y * patch.uv.h}};
    };
    DrawCommand& c = out.push();
    c.texture = texture;
    c.textureVersion = texture ? texture->version() : 0;
    c.color = color;
    c.vertices.reserve(std::size_t(count - 2) * 3);
    const Vertex centre = vertex(fractions[0]);
    Vertex prev = vertex(fractions[1]);
    for (int i = 2; i < count; ++i) {
        const Vertex next = vertex(fractions[i]);
        c.vertices.insert(c.vertices.end(), {centre, prev, next});
        prev = next;
    }
}

// Split along the top-left to bottom-right diagonal: the software renderer then sees
// an upright quad as one rectangle and blits it instead of rasterising triangles.
void addQuad(DrawList& out, const DrawContext& ctx, const Patch& patch, Texture* texture, Color color) {
    static const Vec2 corners[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    addFan(out, ctx, patch, corners, 4, texture, color);
}

} // namespace engine::ui
