#pragma once
// The options panel as the elevator scene builds it, on the canvas of a first run
// (see SceneFixture), with a scene fade and a stand-in title scene for the way out.
#include <gtest/gtest.h>

#include <string>

#include "content/OptionsPanel.h"
#include "content/SceneCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/app/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/elevator/ManagerOption.h"
#include "game/frame/libSceneFade.h"
#include "unit/game/settings/SceneFixture.h"
#include "unit/game/toolkit/LogCapture.h"

class PanelFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::GameObject::create("fade").addComponent<libSceneFade>();
        engine::World::get().registerScene("SceneTitle", [] { engine::GameObject::create("title"); });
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
        fingerFrames(1);
        return *panel;
    }

    static void seconds(float s) { fingerFrames(int(s / kDt + 0.5f)); }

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
};
