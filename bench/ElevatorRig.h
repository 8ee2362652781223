#pragma once
// The elevator scene on a launched world, stepped by hand the way the program steps
// it (touches fed, then the input snapshot, then World::frame), for the benchmarks
// of that scene. The launch is the program's: content registered, preferences in a
// scratch folder, the launch sequence, every floor in range, then "SceneElevator".
// Audio runs on SDL's dummy driver, so clips really start on mixer channels.
//
// A trip: the button of the far end of the range, pressed as a child presses it.
// The effects: a tap off the panel makes a sparkle and an illustration; a tap on the
// close button makes a sparkle only, and is inert while the car travels. keepEffects()
// puts at most one finger down a frame (each lifted the frame after) so that about
// `sparkles` sparkles and `illustrations` illustrations are in flight.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/app/DesignSpace.h"
#include "engine/app/Input.h"
#include "engine/app/Prefs.h"
#include "engine/app/Preload.h"
#include "engine/audio/Audio.h"
#include "engine/core/Background.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/services/SystemLanguage.h"
#include "engine/ui/Collider.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/elevator/partsButton.h"
#include "game/launch/libInit.h"
#include "game/settings/paramSave.h"

namespace bench {

class ElevatorRig {
public:
    static constexpr float kDt = 1.0f / 60;

    /// Launches and loads the scene; `withAudio` opens the dummy audio device.
    explicit ElevatorRig(bool withAudio = true) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (withAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio_ = engine::audio::openDevice();
        dir_ = std::filesystem::temp_directory_path() / ("elevator-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        engine::World::reset();
        engine::Input::reset();
        engine::Prefs::get().open(dir_.string());
        engine::Screen::setSize(1136, 640);
        content::registerAll();
        engine::preload::start(false);               // the clips decode on the worker, as at a start
        engine::services::setLanguageOverride("ja"); // the illustrations speak only in Japanese
        libInit::LoadManagerScene();
        paramSave::FloorMin(paramValue::FLOOR::B2);
        paramSave::FloorMax(paramValue::FLOOR::R);
        if (paramSave::OptItem() == paramValue::O_ITEM::non) paramSave::OptItem(paramValue::O_ITEM::fruits);
        engine::World::get().loadScene("SceneElevator");
        run(1.0f); // the scene starts and its first frames pass
        engine::background::waitIdle();
    }
    ~ElevatorRig() {
        engine::World::reset();
        engine::Input::reset();
        if (audio_) engine::audio::closeDevice();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ElevatorRig(const ElevatorRig&) = delete;
    ElevatorRig& operator=(const ElevatorRig&) = delete;

    /// Looked up once: a walk over every component would cost more than some frames.
    ManagerElevator* manager() const {
        if (!manager_) manager_ = engine::World::get().findObjectOfType<ManagerElevator>();
        return manager_.get();
    }
    bool moving() const {
        const ManagerElevator* m = manager();
        return m && m->now_state == ManagerElevator::EV_STATE::move;
    }

    /// The platform layer's share and one frame: fingers lifted and put down since the
    /// last frame become this frame's touches.
    void step() {
        engine::Input::beginFrame();
        engine::World::get().frame(kDt);
    }
    /// Steps `seconds` of game time, keeping the effects going when asked.
    void run(float seconds, bool effects = false) {
        for (float t = 0; t < seconds; t += kDt) {
            if (effects) keepEffects();
            step();
        }
    }

    /// Presses the button of the far end of the range and steps (effects going) until
    /// the car travels; false when it never leaves within a minute.
    bool startTrip() {
        const ManagerElevator* m = manager();
        if (!m) return false;
        const int far = m->n_now_floor < paramValue::FLOOR::N4 ? paramValue::FLOOR::R : paramValue::FLOOR::B2;
        lift();
        if (!touch(partsButton::buttonName(far))) return false;
        for (float t = 0; t < 60 && !moving(); t += kDt) {
            keepEffects();
            step();
        }
        return moving();
    }

    /// Sparkles and illustrations in flight now.
    int sparkles() const { return liveChildren(sparkleParent(), "t_efc"); }
    int illustrations() const { return liveChildren(illustrationParent(), "t_item"); }

    /// Lifts last frame's finger, then puts one down where the effects need it.
    void keepEffects(int wantSparkles = 10, int wantIllustrations = 3) {
        lift();
        const int s = sparkles(), i = illustrations();
        if (i < wantIllustrations && s < wantSparkles + 1) {
            std::uniform_real_distribution<float> x(40, 560), y(60, 600);
            tapDesign({x(rng_), y(rng_)});
        } else if (s < wantSparkles) {
            touch("close");
        }
    }

private:
    engine::GameObject* sparkleParent() const {
        const ManagerElevator* m = manager();
        return m && m->_pTouchEfc ? m->_pTouchEfc->_efc_trans.get() : nullptr;
    }
    engine::GameObject* illustrationParent() const {
        const ManagerElevator* m = manager();
        return m && m->_pItemEfc ? m->_pItemEfc->_efc_item_trans.get() : nullptr;
    }
    static int liveChildren(const engine::GameObject* parent, const char* name) {
        if (!parent) return 0;
        int n = 0;
        for (std::size_t k = 0; k < parent->childCount(); ++k) {
            const engine::GameObject& c = parent->child(k);
            if (c.isAlive() && c.name() == name) ++n;
        }
        return n;
    }
    // A finger down at the centre of the first active object of that name, as a
    // script's @NAME; it is lifted by the next lift().
    bool touch(const std::string& name) {
        engine::GameObject* o = engine::World::get().findByName(name);
        if (!o) return false;
        down(engine::ui::Camera::worldToScreen(engine::design::worldCentre(*o)));
        return true;
    }
    void tapDesign(engine::Vec2 design) { down(engine::design::toScreen(design)); }
    void down(engine::Vec2 screen) {
        finger_ = (finger_ + 1) % 4;
        engine::Input::fingerDown(finger_, screen);
        downAt_ = screen;
        isDown_ = true;
    }
    void lift() {
        if (!isDown_) return;
        engine::Input::fingerUp(finger_, downAt_);
        isDown_ = false;
    }

    mutable engine::Ref<ManagerElevator> manager_;
    std::filesystem::path dir_;
    bool audio_ = false;
    std::mt19937 rng_{7};
    int finger_ = 0;
    bool isDown_ = false;
    engine::Vec2 downAt_;
};

} // namespace bench
