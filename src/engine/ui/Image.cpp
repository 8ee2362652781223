#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Patch.h"

namespace engine::ui {
namespace {
constexpr float kPi = 3.14159265358979f;

Rect spriteUv(const Sprite& s) {
    const float w = float(s.texture->width()), h = float(s.texture->height());
    return {s.rect.x / w, (s.rect.y + s.rect.h) / h, s.rect.w / w, -s.rect.h / h};
}

// The point at `degrees` clockwise from the origin's edge midpoint, on the border of
// the rectangle, in fractions of it: the sweep is an angle of the unit square, so it
// stretches with the rectangle as the sprite does.
Vec2 radialPoint(int origin, float degrees) {
    static const Vec2 starts[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}; // bottom, right, top, left
    const Vec2 s = starts[std::clamp(origin, 0, 3)];
    const float r = degrees * kPi / 180, cs = std::cos(r), sn = std::sin(r);
    const Vec2 d{s.x * cs + s.y * sn, -s.x * sn + s.y * cs}; // clockwise with y up
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + 0.5f * d.x / m, 0.5f + 0.5f * d.y / m};
}

// A fan from the centre over the swept part of the border; corners are where the
// border turns, at 45 degrees and every 90 after it from an edge midpoint.
int radialFan(int origin, float amount, Vec2 (&out)[8]) {
    const float sweep = amount * 360;
    int n = 0;
    out[n++] = {0.5f, 0.5f};
    out[n++] = radialPoint(origin, 0);
    for (int k = 0; 45.0f + 90.0f * float(k) < sweep; ++k)
        out[n++] = radialPoint(origin, 45.0f + 90.0f * float(k));
    out[n++] = radialPoint(origin, sweep);
    return n;
}
} // namespace

void Image::draw(DrawList& out, const DrawContext& ctx) const {
    const Color c = tinted(ctx);
    const float amount = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (c.a <= 0 || amount <= 0) return;
    const bool textured = sprite && sprite->texture && sprite->texture->width() > 0;
    const Patch patch{transform().localRect(), textured ? spriteUv(*sprite) : Rect{0, 1, 1, -1}};
    Texture* tex = textured ? sprite->texture.get() : nullptr;
    if (amount >= 1) {
        addQuad(out, ctx, patch, tex, c);
    } else if (fillMethod == FillMethod::Horizontal) {
        const float x0 = fillOrigin == 1 ? 1 - amount : 0;
        Patch part = patch;
        part.local.x += x0 * patch.local.w;
        part.local.w *= amount;
        part.uv.x += x0 * patch.uv.w;
        part.uv.w *= amount;
        addQuad(out, ctx, part, tex, c);
    } else {
        Vec2 fan[8];
        addFan(out, ctx, patch, fan, radialFan(fillOrigin, amount, fan), tex, c);
    }
}

void Image::setNativeSize() {
    if (sprite) transform().size = sprite->size();
}

} // namespace engine::ui
