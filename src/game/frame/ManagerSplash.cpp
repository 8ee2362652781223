/*
 * Runs the splash as one tween sequence that ends by asking for the title. updateEx() watches for
 * a tap and, during the rest, replaces what is left of the sequence with a slide out of its own.
 */
#include "game/frame/ManagerSplash.h"

#include "engine/tween/TransformTweens.h"
#include "game/frame/canvasField.h"
#include "game/toolkit/libTouch.h"

using engine::tween::Ease;

void ManagerSplash::startEx() {
    // Callbacks hold a handle, not `this`: the scene may go before the sequence ends.
    const engine::Ref<ManagerSplash> self(this);
    now_seq = engine::tween::Sequence();
    auto& box = obj_box->transform();
    box.localPosition = {0, -1024, box.localPosition.z};
    now_seq.appendInterval(0.2f)
        .append(engine::tween::moveLocalY(*obj_box, 0, spd).setEase(Ease::InSine))
        .appendCallback([self] {
            if (self) self->now_wait = true;
        })
        .appendInterval(2.0f)
        .appendCallback([self] {
            if (self) self->now_wait = false;
        })
        .append(engine::tween::moveLocalY(*obj_box, 1024, spd).setEase(Ease::OutSine))
        .onComplete(toTitle);
}

void ManagerSplash::updateEx() {
    // A tap during the slide in is remembered and cuts the rest as soon as it begins.
    if (libTouch::touchDown(0)) now_skip = true;
    if (!now_wait || !now_skip) return;
    waitStop();
    // Left running, the sequence would move the same box and ask for the title a second time.
    now_seq.kill(false);
    engine::tween::moveLocalY(*obj_box, 1024, spd).setEase(Ease::OutSine).onComplete(toTitle);
}

void ManagerSplash::toTitle() { canvasField::Instance()->chgScene(canvasField::TITLE, nullptr); }
