/*
 * Brings up the persistent services and the settings, then derives the game resolution from the
 * screen. The services come first because PushStart goes through the canvasField instance; the
 * chosen size ends up in both the engine and libGame.
 */
#include "game/launch/libInit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/audio/libSound.h"
#include "game/frame/canvasField.h"
#include "game/frame/libSceneFade.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libGame.h"

namespace {
std::string num(float v) { return floatText(v); }
} // namespace

// Both sides must be above 0, since either can be a divisor. A 1920 x 1080 screen has r = 0.5625,
// so s = 640 / 1080, and the width of about 1137.8 is cut to 1137.
libInit::Resolution libInit::chooseResolution(float w, float h) {
    const float r = h / w;
    const float s = r < 1.5f ? 640.0f / h : 960.0f / w;
    return {s, static_cast<int>(s * w), static_cast<int>(s * h)};
}

void libInit::LoadManagerScene() {
    using engine::GameObject;
    libGame::log("InitOnLoad2");
    GameObject::create().addComponent<libSound>();
    GameObject::create().addComponent<libSceneFade>();
    GameObject::create().addComponent<canvasField>();
    gmDat::init();
    canvasField::Instance()->PushStart();

    // Read before setResolution below, so that setGmdisp gets the screen's own size next to the
    // game's.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float r = h / w;
    libGame::log(num(r) + " __ " + num(w) + "," + num(h) + "  _ " + std::to_string(int(w)) + " , " +
                 std::to_string(int(h)));
    const Resolution res = chooseResolution(w, h);
    libGame::log(num(res.scale) + " __ " + num(res.scale * w) + "," + num(res.scale * h) + "  ___ " +
                 num(h / w * 640.0f));
    engine::Screen::setTargetFrameRate(libGame::gfps);
    engine::Screen::setResolution(res.width, res.height, true, libGame::gfps);
    libGame::setGmdisp(int(w), int(h), res.width, res.height, res.scale);
}
