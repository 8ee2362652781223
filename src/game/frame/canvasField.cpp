/*
 * Builds the overlay canvas and switches scenes behind its cover. chgScene() records the target
 * and closes the cover, LoadSceneWait() loads in the background and lifts the cover, and
 * chgEnd_act() ends the switch and starts a change that had to wait. loading_ decides how a
 * request made meanwhile is treated, while asked_at_, asked_ and loaded_ tell whether the latest
 * wish has been met.
 */
#include "game/frame/canvasField.h"

#include "engine/app/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "game/frame/libSceneAct.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"

void canvasField::awake() { singletonAwake(); }

void canvasField::PushStart() {
    using namespace engine;
    libGame::log("canvas_start");
    gameObject().setName("display_fade_set");
    GameObject& canvas = GameObject::create("display_canvas", &gameObject());
    nowCanvas = &canvas;
    canvas.addComponent<ui::Canvas>().sortingOrder = 1000;
    canvas.addComponent<ui::CanvasScaler>().referenceResolution = {960, 640};

    GameObject& cover = GameObject::create("cover_image", &canvas);
    auto& image = cover.addComponent<ui::Image>();
    image.color = {0, 0, 0, 1};
    cover.transform().size = {2000, 2000};
    auto& group = cover.addComponent<ui::CanvasGroup>();
    group.setAlpha(0);
    df_cover_image = &image;
    df_cover_cvgrp = &group;
    cover.setActive(false);

    // If the prefab does not load, pfOverlay is not set here, and without it chgScene() switches
    // with no cover.
    GameObject* overlay = libSprite::loadPrefab("Prefabs/pfOverlaySet", &canvas, "df_overlay_group");
    if (overlay) pfOverlay = overlay->getComponent<pfOverlaySet>();
}

std::string canvasField::getScene(GSTATE st) {
    switch (st) {
    case SPLASH: return "SceneSplash";
    case TITLE: return "SceneTitle";
    default: return "SceneElevator";
    }
}

const char* canvasField::stateName(GSTATE st) {
    switch (st) {
    case SPLASH: return "SPLASH";
    case TITLE: return "TITLE";
    case ELEVATOR: return "ELEVATOR";
    }
    return "ELEVATOR";
}

void canvasField::chgScene(GSTATE n_st, Callback dark_cb) {
    libGame::log(std::string("chg_state ") + stateName(now_state) + " -> " + stateName(n_st));
    // Keeps the time of the oldest open request: asked at 10 s and again at 12 s, it stays 10.
    if (asked_at_ < 0) asked_at_ = engine::Time::time();
    asked_ = n_st;
    if (loading_) {
        // The running switch already loads its own target. Dropped, this change would
        // leave the scene that asked waiting for ever (the title stops taking touches
        // once start is pressed), so a different target follows the uncover.
        if (n_st != next_state)
            after_.emplace(n_st, std::move(dark_cb));
        else
            after_.reset(); // the latest wish is the one on its way
        return;
    }
    // Until loading_ is set, a newer request overwrites this, and the load step reads it only when
    // it begins. From then on it stays fixed, so chgEnd_act() can take it as the scene reached.
    next_state = n_st;
    if (!pfOverlay) {
        engine::log::error("canvasField: the cover template is missing; changing scene without it");
        engine::World::get().loadScene(getScene(next_state));
        now_state = next_state;
        asked_at_ = -1;
        return;
    }
    pfOverlay->fadeStart(pfOverlaySet::normal, [this, dark_cb] {
        LoadSceneWait();
        if (dark_cb) dark_cb();
    });
}

void canvasField::chgEnd_act() {
    now_state = next_state;
    // Has to be cleared before the waiting change is passed on, or chgScene() would only queue it
    // again.
    loading_ = false;
    if (!after_) {
        if (loaded_ == asked_) asked_at_ = -1;
        return;
    }
    auto [state, dark_cb] = std::move(*after_);
    // Emptied here, otherwise the end of the next switch would start the same change again.
    after_.reset();
    chgScene(state, std::move(dark_cb));
}

void canvasField::LoadSceneWait() {
    enum class Step { Begin, Poll, Hold, Done };
    // Shared pointers, because the routine's function is entered anew after each wait and has to
    // find its step and scene name again.
    auto step = std::make_shared<Step>(Step::Begin);
    auto name = std::make_shared<std::string>();
    engine::startRoutine(*this, [this, step, name]() -> engine::Wait {
        switch (*step) {
        case Step::Begin:
            libGame::log("load scene wait...");
            *name = libSceneAct::getSceneName(getScene(next_state));
            load_ = engine::World::get().loadSceneAsync(*name);
            loading_ = true;
            loaded_ = next_state;
            // The loaded scene is held back until Hold, which activates it just before the cover
            // lifts.
            load_->allowSceneActivation = false;
            *step = Step::Poll;
            [[fallthrough]];
        case Step::Poll:
            if (load_->progress < engine::SceneLoad::kHeldProgress) {
                libGame::log("scene_load =" + *name + " num=" + floatText(load_->progress));
                return engine::Wait::endOfFrame();
            }
            libGame::log("scene_load end =" + *name);
            *step = Step::Hold;
            return engine::Wait::forSeconds(1.0f);
        case Step::Hold:
            load_->allowSceneActivation = true;
            pfOverlay->fadeEnd([this] { chgEnd_act(); });
            *step = Step::Done;
            return engine::Wait::done();
        case Step::Done: break;
        }
        return engine::Wait::done();
    });
}
