#pragma once
// The two touch effects on a scene canvas as the elevator scene builds them, over
// the real art, with a sound manager whose playback is collected (tones stand in
// for the touch sound and a few voices). Taps go through the input as fingers do,
// and both effects answer them as the elevator's controller makes them answer.
#include <string>
#include <vector>

#include "content/Effects.h"
#include "content/SceneCanvas.h"
#include "engine/app/Input.h"
#include "engine/app/Paths.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Image.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/paramValue.h"
#include "unit/game/audio/SoundFixture.h"
#include "unit/game/toolkit/ScreenFixture.h"

class EffectsFixture : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        for (const char* name :
             {"se_illust_number_00", "se_illust_number_01", "se_illust_number_02", "se_illust_number_03",
              "se_illust_number_04", "se_illust_number_05", "se_illust_number_06", "se_illust_number_07",
              "se_illust_number_08", "se_illust_number_09", "se_illust_hiragana_10"})
            clip(libSound::VOICE_PATH, name, 0.02f);
        // Short clips: a channel is busy for its clip's length in game time.
        clip(libSound::SE_PATH, "se_ui_touch", 0.02f);
        makeSound();
        // The clips are loaded; the art comes from the real assets.
        engine::paths::setAssets(ELEVATOR_ASSETS_DIR);
        gmDat::now_lang_jp = true;
        paramSave::dSet(paramSave::OTHERD_OPT_ITEM, paramValue::O_ITEM::number);
        build(1136, 640);
    }

    /// The canvas and both effects on a screen of w x h pixels (and its safe area).
    void build(int w, int h, engine::Rect safe) {
        if (canvas) engine::destroyImmediate(*canvas);
        launchOnScreen(w, h, safe);
        canvas = &content::makeSceneCanvas("Canvas", {});
        item = &content::buildItemEffect(*canvas);
        touch = &content::buildTouchEffect(*canvas);
    }
    void build(int w, int h) { build(w, h, {0, 0, float(w), float(h)}); }

    /// One frame of dt seconds in which these fingers touch down (screen pixels, origin
    /// bottom-left); they lift in the next frame.
    void tap(std::vector<engine::Vec2> fingers, float dt = 0.01f) {
        for (std::size_t i = 0; i < fingers.size(); ++i)
            engine::Input::fingerDown(int(i), fingers[i]);
        engine::Input::beginFrame();
        touch->loopAct();
        if (panelMissed) item->loopAct();
        engine::World::get().frame(dt);
        for (std::size_t i = 0; i < fingers.size(); ++i)
            engine::Input::fingerUp(int(i), fingers[i]);
        engine::Input::beginFrame();
    }
    void tap(engine::Vec2 finger, float dt = 0.01f) { tap(std::vector<engine::Vec2>{finger}, dt); }

    /// The live copies of that name ("t_efc", "t_item").
    std::vector<engine::GameObject*> copies(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : libSprite::treeList(*canvas, false))
            if (o->name() == name && !o->destroyPending()) out.push_back(o);
        return out;
    }
    /// Where an object's origin is drawn on the screen (pixels, origin bottom-left).
    static engine::Vec2 onScreen(const engine::GameObject& o) {
        return engine::ui::Camera::worldToScreen(o.transform().worldPosition());
    }

    engine::GameObject* canvas = nullptr;
    pTouchEffect* touch = nullptr;
    pItemEffect* item = nullptr;
    /// Whether the taps miss the panel, so that the illustrations answer them too.
    bool panelMissed = true;
};
