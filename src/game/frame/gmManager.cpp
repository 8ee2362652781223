/*
 * Holds back the whole frame while the black fade shows, then passes on the back key, even during
 * a wait, and only then lets the wait counter decide whether the subclass's hooks run.
 */
#include "game/frame/gmManager.h"

#include "engine/app/Input.h"
#include "game/frame/libSceneFade.h"
#include "game/toolkit/libGame.h"

void gmManager::start() {
    libGame::log("gm_manager");
    wait_time = 0;
    startEx();
}

void gmManager::update() {
    if (libSceneFade* fade = libSceneFade::Instance(); fade && fade->IsFading()) return;
    backAct(backPush());
    if (wait_time == 0) {
        if (!_first_load) {
            _first_load = true;
            firstEx();
        }
        updateEx();
    } else if (wait_time > 0) {
        // After wait(2) two frames are skipped and the third runs updateEx().
        --wait_time;
    }
}

void gmManager::onApplicationPause(bool paused) {
    if (paused)
        pause();
    else
        resume();
}

bool gmManager::backPush() const { return engine::Input::backKeyDown(); }
