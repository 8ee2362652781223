#pragma once
// The options panel as the elevator scene builds it, on the canvas of a 1136 x 640
// screen, over a fresh save store (the defaults of a first run) in a temporary
// folder. A sound manager without clips stands in for the real one, so every sound
// the panel asks for shows as one "missing clip" line naming it; a scene fade and a
// stand-in title scene are there for the way out. Frames are stepped by hand, and
// fingers are put on objects through their colliders.
#include <gtest/gtest.h>

#include <string>

#include "SaveStoreFixture.h"
#include "content/CarPieces.h"
#include "content/OptionsPanel.h"
#include "content/SceneCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/app/Input.h"
#include "engine/app/Paths.h"
#include "engine/core/World.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Image.h"
#include "game/audio/libSound.h"
#include "game/frame/gmDat.h"
#include "game/frame/libSceneFade.h"
#include "game/settings/ManagerOption.h"
#include "game/settings/libSave.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "unit/game/toolkit/LogCapture.h"
#include "unit/game/toolkit/ScreenFixture.h"

class PanelFixture : public SaveStoreFixture {
protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        engine::Input::reset();
        launchOnScreen(1136, 640);
        libSave::dataInit(paramSave::all_max, 4);
        paramSave::dInit(false);
        gmDat::now_lang_jp = false;
        paramDat::mode_camera = false;
        paramDat::_camera_num = 0;
        quietSound();
        engine::GameObject::create("fade").addComponent<libSceneFade>();
        engine::World::get().registerScene("SceneTitle", [] { engine::GameObject::create("title"); });
    }
    void TearDown() override {
        engine::Input::reset();
        paramDat::mode_camera = false;
        paramDat::_camera_num = 0;
        SaveStoreFixture::TearDown();
    }

    /// Builds the panel and runs its set-up, as the elevator does at its start.
    ManagerOption& build() {
        engine::GameObject& canvas = content::makeSceneCanvas("Canvas", {});
        panel = &content::buildOptionsPanel(canvas);
        panel->actSet([this] { ++closed; });
        panel->optInit();
        return *panel;
    }
    /// Builds the panel and opens it.
    ManagerOption& open() {
        build();
        panel->optOn();
        frame();
        return *panel;
    }

    static constexpr float kDt = 1.0f / 60;
    /// One frame, with the fingers put down, moved or lifted since the last one.
    static void frame() {
        engine::Input::beginFrame();
        engine::World::get().frame(kDt);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    static void seconds(float s) { frames(int(s / kDt + 0.5f)); }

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
    static void down(int finger, const std::string& name) {
        engine::Input::fingerDown(finger, screenAt(name));
    }
    /// A finger on a bare part of the board (canvas units, centred, y up).
    static void downOnBoard(int finger) {
        engine::Input::fingerDown(finger, engine::ui::Camera::worldToScreen({0, 262}));
    }
    static void moveTo(int finger, const std::string& name) {
        engine::Input::fingerMove(finger, screenAt(name));
    }
    static void up(int finger) { engine::Input::fingerUp(finger, {0, 0}); }
    /// A tap: down for one frame, up in the next.
    static void tap(const std::string& name) {
        down(0, name);
        frame();
        up(0);
        frame();
    }
    /// Frames until every press animation of the panel has run out.
    static void settle() { seconds(0.6f); }

    static std::string spriteOf(const engine::GameObject& obj) {
        auto* image = obj.getComponent<engine::ui::Image>();
        return image && image->sprite ? image->sprite->name : "";
    }
    static std::string stateOf(const engine::GameObject& obj) {
        return obj.getComponent<engine::anim::Animator>()->currentState().name;
    }
    /// How often the panel asked for the clip.
    int soundsOf(const std::string& clip) const {
        return logs.count(engine::LogLevel::Warning, clip + "という名前のSEがありません");
    }

    ManagerOption* panel = nullptr;
    int closed = 0;
    LogCapture logs;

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
