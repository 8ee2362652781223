/*
 * The flag fade_now pairs the two calls: a second fadeStart() is ignored until the uncover
 * animation has ended, and fadeEnd() does nothing without a cover.
 */
#include "game/frame/pfOverlaySet.h"

#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"

void pfOverlaySet::awake() {
    if (obj_fade) obj_fade->setActive(false);
}

void pfOverlaySet::fadeStart(FADE_T type, Callback wait_cb) {
    if (fade_now) return;
    now_type = type;
    fade_now = true;
    libGame::log("fd start");
    libGame::onAnimAction(*obj_fade, libAnim::TAG_WAIT, std::move(wait_cb));
}

void pfOverlaySet::fadeEnd(Callback end_cb) {
    if (!fade_now) return;
    libGame::endAnimAction(*obj_fade, libAnim::TR_END, libAnim::TAG_EXIT, [this, end_cb] {
        // Cleared before end_cb, so a fadeStart() made inside that callback is not ignored.
        fade_now = false;
        obj_fade->setActive(false);
        if (end_cb) end_cb();
    });
}
