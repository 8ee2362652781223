// libGame: callbacks after a delay and at the end of an animation.
#include "game/toolkit/Obj_endact.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"

engine::tween::Tween libGame::waitAction(float delay, std::function<void()> cb) {
    // The last argument selects real time, so the delay does not follow game time.
    return engine::tween::delayedCall(delay, std::move(cb), true);
}

void libGame::onAnimAction(engine::GameObject& obj, const std::string& wait_tag,
                           std::function<void()> wait_cb) {
    obj.setActive(true);
    // Passing false makes Obj_endact remove only itself after the callback, so obj stays. An
    // animator already in a matching state calls back on the first update.
    obj.addComponent<Obj_endact>().pushAct(std::move(wait_cb), false, wait_tag);
}

void libGame::endAnimAction(engine::GameObject& obj, const std::string& end_trg, const std::string& end_tag,
                            std::function<void()> close_cb) {
    // With an empty end_trg the animator is left to reach end_tag by itself.
    if (!end_trg.empty()) libAnim::setTrigger(obj, end_trg);
    obj.addComponent<Obj_endact>().pushAct(std::move(close_cb), false, end_tag);
}
