/*
 * Looks the animator up afresh for each access through animatorOf, so no pointer is kept between
 * calls. The reads and chgTrigger go straight to the animator, whatever the object's active flag
 * says. The three setters test that flag first, so a switched-off object without an animator is
 * not logged by them.
 */
#include "game/toolkit/libAnim.h"

#include "engine/core/Log.h"

using engine::anim::Animator;

Animator* libAnim::animatorOf(const engine::GameObject& obj) {
    Animator* a = obj.getComponent<Animator>();
    if (!a) engine::log::error("libAnim: " + obj.name() + " has no Animator");
    return a;
}

engine::anim::StateInfo libAnim::getAnimatorStateInfo(const engine::GameObject& obj) {
    Animator* a = animatorOf(obj);
    // Without an animator the caller gets a default StateInfo, so it needs no null check.
    return a ? a->currentState() : engine::anim::StateInfo{};
}

bool libAnim::chkTag(const engine::GameObject& obj, const std::string& tag) {
    Animator* a = animatorOf(obj);
    return a && a->currentState().hasTag(tag);
}

bool libAnim::chgTrigger(const engine::GameObject& obj, const std::vector<std::string>& c_tag,
                         const std::string& set_trg) {
    Animator* a = animatorOf(obj);
    if (!a) return false;
    // One snapshot serves the whole loop, so the tags are all compared with the same state.
    const engine::anim::StateInfo state = a->currentState();
    for (const std::string& tag : c_tag) {
        if (state.hasTag(tag)) {
            a->setTrigger(set_trg);
            return true;
        }
    }
    return false;
}

void libAnim::setTrigger(const engine::GameObject& obj, const std::string& trigger) {
    if (!obj.activeSelf()) return;
    if (Animator* a = animatorOf(obj)) a->setTrigger(trigger);
}

void libAnim::setInt(const engine::GameObject& obj, const std::string& name, int num) {
    if (!obj.activeSelf()) return;
    if (Animator* a = animatorOf(obj)) a->setInteger(name, num);
}

void libAnim::setBool(const engine::GameObject& obj, const std::string& name, bool flg) {
    if (!obj.activeSelf()) return;
    if (Animator* a = animatorOf(obj)) a->setBool(name, flg);
}
