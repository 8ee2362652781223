#pragma once
// What the tests of a scene's parts start from: a fresh save store with the defaults
// of a first run, a 1136 x 640 screen, English, the camera mode off, no fingers down,
// and a sound manager without clips, so every sound asked for shows as one
// "missing clip" line naming it. Frames are stepped by hand, and fingers are put on
// objects through their colliders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SaveStoreFixture.h"
#include "content/CarPieces.h"
#include "engine/app/Input.h"
#include "engine/app/Paths.h"
#include "engine/core/World.h"
#include "engine/ui/Collider.h"
#include "game/audio/libSound.h"
#include "game/settings/libSave.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/gmDat.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/game/toolkit/ScreenFixture.h"

class SceneFixture : public FrameStepping<SaveStoreFixture> {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        launchOnScreen(1136, 640);
        libSave::dataInit(paramSave::all_max, 4);
        paramSave::dInit(false);
        gmDat::now_lang_jp = false;
        quietSound();
    }

    static engine::GameObject& find(const std::string& name) {
        engine::GameObject* obj = engine::World::get().findByName(name);
        if (!obj) ADD_FAILURE() << "no active object " << name;
        return *obj;
    }
    /// The screen point at the centre of the object's collider.
    static engine::Vec2 screenAt(const std::string& name) {
        auto* box = find(name).getComponent<engine::ui::BoxCollider2D>();
        if (!box) ADD_FAILURE() << name << " has no collider";
        const engine::Rect r = box->worldRect();
        return engine::ui::Camera::worldToScreen({r.x + r.w / 2, r.y + r.h / 2});
    }
    /// A tap: down for one frame, up in the next.
    static void tap(const std::string& name) {
        engine::Input::fingerDown(0, screenAt(name));
        fingerFrames(1);
        engine::Input::fingerUp(0, {0, 0});
        fingerFrames(1);
    }

private:
    // The sound manager reads its clips when it is made: from an empty folder here.
    void quietSound() {
        content::car::sprite("S2_Btn_Bg"); // the atlas is read from the real assets first
        const std::string assets = engine::paths::assets();
        const auto empty = dir_ / "no-assets";
        std::filesystem::create_directories(empty);
        engine::paths::setAssets(empty.string());
        engine::paths::setUserData((dir_ / "user").string());
        engine::GameObject::create("sound").addComponent<libSound>();
        engine::paths::setAssets(assets);
    }
};
