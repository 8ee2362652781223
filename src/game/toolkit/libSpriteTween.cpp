// Tweens of an object's position, image alpha, rotation and scale. The targets of
// the move and the scale carry z = 0, unlike chgPos and chgScale, which keep z.
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/toolkit/libSprite.h"

using engine::GameObject;
using engine::tween::Tween;

// A negative start (callers pass -1) means "from where it is now".
namespace {
bool givenStart(float v) { return v > -0.1f; }
} // namespace

Tween libSprite::chgTwMove(GameObject* obj, std::optional<engine::Vec3> bef_pos, engine::Vec3 aft_pos,
                           float speed) {
    if (!present(obj, "chgTwMove")) return {};
    if (bef_pos) chgPos(obj, *bef_pos);
    return engine::tween::moveLocal(*obj, {aft_pos.x, aft_pos.y, 0}, speed);
}

Tween libSprite::chgTwAlpha(GameObject* obj, float bef_alpha, float aft_alpha, float speed) {
    engine::ui::Image* image = imageOf(obj, "chgTwAlpha");
    if (!image) return {};
    if (givenStart(bef_alpha)) chgAlpha(obj, bef_alpha);
    // Each step writes only the alpha, so a colour changed meanwhile is kept.
    return engine::tween::to(
        *image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, aft_alpha,
        speed);
}

Tween libSprite::chgTwRotate(GameObject* obj, float bef_rotate, float aft_rotate, float speed) {
    if (!present(obj, "chgTwRotate")) return {};
    if (givenStart(bef_rotate)) chgRotate(obj, bef_rotate);
    return engine::tween::rotateLocal(*obj, {0, 0, aft_rotate}, speed);
}

Tween libSprite::chgTwScale(GameObject* obj, std::optional<engine::Vec3> bef_scale, engine::Vec3 aft_scale,
                            float speed) {
    if (!present(obj, "chgTwScale")) return {};
    if (bef_scale) chgScale(obj, *bef_scale);
    return engine::tween::scaleLocal(*obj, {aft_scale.x, aft_scale.y, 0}, speed);
}
