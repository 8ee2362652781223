/*
 * Sizes an object's rectangle from one ratio and, in the modes that follow the parent, centres it
 * in apply(), which sets the size first because the new position depends on it.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

void AspectRatioFitter::setAspectRatio(float ratio) {
    // Written as a negation so that NaN is refused too.
    if (!(ratio > 0) || !std::isfinite(ratio)) return;
    aspectRatio_ = ratio;
    apply();
}

Vec2 AspectRatioFitter::fittedSize(Fit mode, float ratio, Vec2 own, Vec2 parent) {
    switch (mode) {
    case Fit::Free: return own;
    case Fit::WidthSetsHeight: return {own.x, own.x / ratio};
    case Fit::HeightSetsWidth: return {own.y * ratio, own.y};
    case Fit::InsideParent:
    case Fit::CoverParent: {
        // The width leads when the height it implies fits and the mode is InsideParent, or when
        // neither holds. With a parent of 200 x 100 and ratio 1, 200 exceeds 100, so InsideParent
        // gives 100 x 100 and CoverParent 200 x 200.
        const bool byWidth = (parent.x / ratio <= parent.y) == (mode == Fit::InsideParent);
        return byWidth ? Vec2{parent.x, parent.x / ratio} : Vec2{parent.y * ratio, parent.y};
    }
    }
    return own;
}

void AspectRatioFitter::apply() {
    Transform& t = transform();
    const GameObject* parent = gameObject().parent();
    const bool followsParent = fit == Fit::InsideParent || fit == Fit::CoverParent;
    if (followsParent && !parent) return;
    const Vec2 parentSize = parent ? parent->transform().size : Vec2{};
    t.size = fittedSize(fit, aspectRatio_, t.size, parentSize);
    if (!followsParent) return;
    // Centred on the parent's rectangle, whatever the two pivots.
    const Rect p = parent->transform().localRect();
    t.localPosition.x = p.x + p.w / 2 + (t.pivot.x - 0.5f) * t.size.x;
    t.localPosition.y = p.y + p.h / 2 + (t.pivot.y - 0.5f) * t.size.y;
}

} // namespace engine::ui
