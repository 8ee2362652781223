/*
 * Sizes the object and its companions once, refreshing the safe area before reading its width.
 */
#include "game/toolkit/obj_dummycanvas.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/toolkit/libGame.h"

void obj_dummycanvas::init() {
    if (first_init) return;
    // Set before the checks, so a failed attempt is not repeated.
    first_init = true;
    libGame::safeUpdate();
    const int screenHeight = engine::Screen::height();
    if (!p_canvas || screenHeight <= 0) {
        engine::log::error("obj_dummycanvas: " + gameObject().name() +
                           " has no canvas or no screen to size by; left as it is");
        return;
    }
    const float h = p_canvas->transform().size.y;
    // Height over screen height is canvas units per pixel: 640 / 1280 * 2000 gives 1000.
    const float w = h / static_cast<float>(screenHeight) * static_cast<float>(libGame::safe_width);
    transform().size = {w, h};
    for (auto& bg : obj_bg)
        if (bg) bg->transform().size = {w, h};
}

void obj_dummycanvas::remapRefs(const engine::RefRemap& remap) {
    for (auto& bg : obj_bg)
        remap(bg);
    remap(p_canvas);
}
