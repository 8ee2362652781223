/*
 * Polls the object's animator on each update and destroys the whole object at the first state
 * tagged "end", or at once without an animator.
 */
#include "game/toolkit/Obj_enddel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

void Obj_enddel::update() {
    auto* animator = gameObject().getComponent<engine::anim::Animator>();
    if (!animator) {
        engine::log::error("Obj_enddel: " + gameObject().name() + " has no Animator; removed at once");
    } else if (!animator->currentState().hasTag("end")) {
        return;
    }
    engine::destroy(gameObject());
}
