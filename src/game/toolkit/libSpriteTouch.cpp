// Colliders and the touch test that decides every button press.
#include "engine/ui/Collider.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"

using engine::GameObject;
using engine::ui::BoxCollider2D;

// A negative width asks for the transform's own size. Only size.x is tested, so {-1, 50} takes
// both sides from the transform.
void libSprite::setCollider(GameObject* gobj, engine::Vec2 size) {
    if (!gobj) return;
    setCollider(gobj, {0, 0}, size.x < 0 ? gobj->transform().size : size);
}

void libSprite::setCollider(GameObject* gobj) { setCollider(gobj, engine::Vec2{-1, -1}); }

void libSprite::setCollider(GameObject* gobj, engine::Vec2 offset, engine::Vec2 size) {
    // An existing collider is the content's own choice and is never resized.
    if (!gobj || gobj->getComponent<BoxCollider2D>()) return;
    auto& box = gobj->addComponent<BoxCollider2D>();
    box.offset = offset;
    box.size = size;
}

// Moves the box from the pivot to the middle of the rectangle: a 100 by 40 object with pivot (0,
// 1) gets the offset (50, -20), and a centred pivot gets none.
void libSprite::setColl_pivot(GameObject* gobj) {
    if (!gobj) return;
    const engine::Transform& t = gobj->transform();
    const engine::Vec2 wh = t.size;
    setCollider(gobj, {wh.x * (0.5f - t.pivot.x), wh.y * (0.5f - t.pivot.y)}, wh);
}

bool libSprite::chkTouchObj(GameObject* gobj, engine::Vec3 tpos, bool coverlay_flg) {
    if (!gobj) {
        libGame::log("chk_touch_obj = null");
        return false;
    }
    const engine::Vec2 screen{tpos.x, tpos.y};
    const engine::Vec2 world = coverlay_flg ? screen : engine::ui::Camera::screenToWorld(screen);
    // Looks through every collider under the point, so an object covered by another still counts
    // as touched.
    for (BoxCollider2D* c : engine::ui::Physics2D::overlapPointAll(world))
        if (&c->gameObject() == gobj) return true;
    return false;
}

// An index without a touch yields the zero position, which is tested like a real one. A caller
// that needs a real touch must check the phase or touchCount() first.
bool libSprite::chkTouchObj(GameObject* gobj, int tno, bool coverlay_flg) {
    return chkTouchObj(gobj, libTouch::GetPosition(tno), coverlay_flg);
}
