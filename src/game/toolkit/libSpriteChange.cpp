// Changing an object's placement, size, image and text.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/toolkit/libSprite.h"

using engine::GameObject;

namespace {
// Maps 0..255 to 0..1, so 51 becomes 0.2 and 255 becomes 1. Nothing is clamped: 510 gives 2. The
// alpha is already a fraction and passes through unchanged.
engine::Color fromBytes(int r, int g, int b, float a) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a};
}
} // namespace

void libSprite::chgImage(GameObject* obj, engine::ui::SpritePtr sprite) {
    if (engine::ui::Image* image = imageOf(obj, "chgImage")) image->sprite = std::move(sprite);
}

// The 0 is never written, because the overload below keeps the object's own z.
void libSprite::chgPos(GameObject* obj, const CPoint& pos) { chgPos(obj, engine::Vec3{pos.x, pos.y, 0}); }

// Only x and y are taken from pos: {5, 7, 9} on an object at z = 3 leaves it at {5, 7, 3}.
void libSprite::chgPos(GameObject* obj, engine::Vec3 pos) {
    if (!present(obj, "chgPos")) return;
    engine::Vec3& p = obj->transform().localPosition;
    p = {pos.x, pos.y, p.z};
}

void libSprite::chgScale(GameObject* obj, engine::Vec3 sc) {
    if (!present(obj, "chgScale")) return;
    engine::Vec3& s = obj->transform().localScale;
    s = {sc.x, sc.y, s.z};
}

// Sets the angle rather than adding to it; the x and y angles stay.
void libSprite::chgRotate(GameObject* obj, float rot) {
    if (present(obj, "chgRotate")) obj->transform().localEulerAngles.z = rot;
}

void libSprite::chgColor(GameObject* obj, engine::Color col) {
    if (engine::ui::Image* image = imageOf(obj, "chgColor")) image->color = col;
}

void libSprite::chgColorI(GameObject* obj, int r, int g, int b, float a) {
    chgColor(obj, fromBytes(r, g, b, a));
}

// Writes the alpha alone, so the tint survives. chgTwAlpha uses it to place its starting value.
void libSprite::chgAlpha(GameObject* obj, float a) {
    if (engine::ui::Image* image = imageOf(obj, "chgAlpha")) image->color.a = a;
}

void libSprite::chgWH(GameObject* obj, engine::Vec2 wh) {
    if (present(obj, "chgWH")) obj->transform().size = wh;
}

// Each call checks obj for itself, so no check is needed here.
void libSprite::chgPosWH(GameObject* obj, engine::Vec3 pos, engine::Vec2 wh) {
    chgPos(obj, pos);
    chgWH(obj, wh);
}

void libSprite::chgPS(GameObject* obj, engine::Vec3 pos, engine::Vec3 sc) {
    chgPos(obj, pos);
    chgScale(obj, sc);
}

// The alpha comes last and needs an image. Where imageOf finds none, the move and the scale have
// already taken effect.
void libSprite::chgPSA(GameObject* obj, engine::Vec3 pos, engine::Vec3 sc, float a) {
    chgPS(obj, pos, sc);
    chgAlpha(obj, a);
}

void libSprite::chgPA(GameObject* obj, engine::Vec3 pos, float a) {
    chgPos(obj, pos);
    chgAlpha(obj, a);
}

void libSprite::chgTColor(GameObject* obj, engine::Color col) {
    if (engine::ui::Text* text = textOf(obj, "chgTColor")) text->color = col;
}

void libSprite::chgTColorI(GameObject* obj, int r, int g, int b, float a) {
    chgTColor(obj, fromBytes(r, g, b, a));
}

void libSprite::chgTAlpha(GameObject* obj, float a) {
    if (engine::ui::Text* text = textOf(obj, "chgTAlpha")) text->color.a = a;
}
