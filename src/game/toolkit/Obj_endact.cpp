#include "game/toolkit/Obj_endact.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

void Obj_endact::pushAct(std::function<void()> push_cb, bool del_flg, std::string tagn) {
    cb_act = std::move(push_cb);
    end_del = del_flg;
    tag_name = std::move(tagn);
}

void Obj_endact::update() {
    auto* animator = gameObject().getComponent<engine::anim::Animator>();
    if (!animator) {
        // Waiting for a tag that can never come would freeze whoever waits; go on.
        engine::log::error("Obj_endact: " + gameObject().name() + " has no Animator; acting at once");
    } else if (!animator->currentState().hasTag(tag_name)) {
        return;
    }
    finish();
}

void Obj_endact::finish() {
    engine::Ref<Obj_endact> self(this);
    if (cb_act) cb_act();
    // The callback may have removed this object already.
    if (!self) return;
    if (end_del)
        engine::destroy(gameObject());
    else
        engine::destroyImmediate(*this);
}
