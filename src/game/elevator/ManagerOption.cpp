/*
 * Runs the parents' options panel from wiring to closing. optInit connects the option buttons and
 * the floor control to the car and draws the stored volume; optOn then shows the panel with a
 * fresh idle count. While it is open, updateEx turns new touches into changes and counts the time
 * without one. Closing, by button or by idling, goes through btnAct, which stops the normal run
 * and plays the press animation, and ends in optOff; the title button shares that path but ends in
 * a scene change instead.
 */
#include "game/elevator/ManagerOption.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/audio/paramSE.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/pFloorbtn.h"
#include "game/elevator/pPausebtn.h"
#include "game/frame/libSceneFade.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/ListSceneName.h"
#include "game/toolkit/Obj_endact.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libLang.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"
#include "game/toolkit/paramValue.h"

using engine::GameObject;

namespace {
constexpr engine::Vec2 kOptionButtonArea{176, 160};
constexpr float kFlagY = -14;
} // namespace

void ManagerOption::optInit() {
    libGame::log("option_init");
    libSprite::setCollider(btn_close.get());
    libSprite::setCollider(btn_btitle.get());
    engine::Ref<ManagerOption> self(this);
    // The slot index doubles as the option number that optChange receives, so the order of
    // scp_optd must follow paramValue::OPT.
    for (int i = 0; i < optMax(); ++i) {
        pPausebtn* button = scp_optd[i].get();
        if (!button) {
            engine::log::error("ManagerOption: no option button " + std::to_string(i) +
                               "; that option stays as it is");
            continue;
        }
        libSprite::setCollider(&button->gameObject(), kOptionButtonArea);
        button->init(i, [self, i](int n) {
            if (self && self->_mng_Elevator) self->_mng_Elevator->optChange(i, n);
        });
    }
    if (scp_floor) {
        scp_floor->init([self] {
            if (self && self->_mng_Elevator) self->_mng_Elevator->optFloorChg();
        });
    }
    GameObject* vol = obj_vol_other.get();
    for (int k = 0; k < int(obj_hit_other.size()); ++k)
        obj_hit_other[k] = libSprite::searchObj("hit_volf_" + std::to_string(k), vol, false);
    obj_flag_other = libSprite::searchObj("Flag", vol, false);
    GameObject* gauge = libSprite::searchObj("Gauge", vol, false);
    img_gauge_other = gauge ? gauge->getComponent<engine::ui::Image>() : nullptr;
    // Passing true only draws the level; storing here would write back the value just read.
    volOther_Change(paramDat::volOther_get(), true);
    libLang::search(&gameObject());
}

void ManagerOption::optOn() {
    gameObject().setActive(true);
    // A save that fails in optOff happens as the panel disappears, so its notice is seen at the
    // next opening.
    if (obj_not_saved) obj_not_saved->setActive(paramSave::saveFailed());
    close_count = 0;
    // A panel that closed by itself left its ring full.
    if (_img_close_waku) _img_close_waku->fillAmount = 0;
}

void ManagerOption::optOff() {
    paramSave::save();
    gameObject().setActive(false);
    // Comes last, so the action finds the settings flushed and nowOptAct already false.
    _end_act();
}

bool ManagerOption::nowOptAct() const { return gameObject().activeSelf(); }

// optOff calls this without a check, so it must hold a callable; an empty std::function would
// throw there.
void ManagerOption::actSet(std::function<void()> end_act) { _end_act = std::move(end_act); }

void ManagerOption::volOther_Change(int num, bool first) {
    // Storing the level also sets the output gain, so the gauge is what one hears.
    if (!first) paramDat::volOther_set(num);
    if (img_gauge_other) img_gauge_other->fillAmount = float(num) * 0.2f;
    // Levels lie 48 units apart: level 0 puts the flag at x = -40, level 5 at 200, where the bar
    // is full (5 * 0.2 = 1).
    libSprite::chgPos(obj_flag_other.get(), engine::Vec3{float(num * 48 - 40), kFlagY, 0});
}

void ManagerOption::btnAct(GameObject* obj, std::function<void()> end_cb) {
    waitStop();
    if (!obj) {
        // Without the button there is no animation to wait for; act at once.
        engine::log::error("ManagerOption: no button to press; acting at once");
        // waitStop has already run, so the waitEnd in the closing callbacks has its partner on
        // this path too.
        end_cb();
        return;
    }
    libAnim::setBool(*obj, libAnim::BL_ON, true);
    libAnim::setTrigger(*obj, libAnim::TR_HIT);
    obj->addComponent<Obj_endact>().pushAct(std::move(end_cb), false, libAnim::TAG_EXIT);
}

void ManagerOption::updateEx() {
    bool optTouched = false;
    // Any finger may press an option button, but at most one button is taken per frame: the first
    // hit ends both loops.
    for (int tno = 0; tno < libTouch::touchCount() && !optTouched; ++tno) {
        if (!libTouch::touchDown(tno)) continue;
        for (const engine::Ref<pPausebtn>& button : scp_optd) {
            if (button && button->touchChk(tno)) {
                paramSE::play(paramSE::PAT::all_okn, 0);
                libGame::log("touch opt");
                optTouched = true;
                break;
            }
        }
    }
    // Asked on its own line, not inside the condition below, where a touched option button would
    // short-circuit the call and the floor control would miss its touch.
    const bool floorTouched = scp_floor && scp_floor->touchAct();
    const bool touch0 = libTouch::touchDown(0);

    if (optTouched || floorTouched || touch0) {
        close_count = 0;
        if (_img_close_waku) _img_close_waku->fillAmount = 0;
    } else {
        close_count += engine::Time::deltaTime();
        // The ring shows the share of the idle limit used up: with a limit of 20 s, 5 s without a
        // touch fill a quarter.
        if (_img_close_waku) _img_close_waku->fillAmount = close_count / paramValue::CLOSE_CTT_MAX;
        if (close_count >= paramValue::CLOSE_CTT_MAX) {
            paramSE::play(paramSE::PAT::all_back, 0);
            btnAct(btn_close.get(), [this] { autoCloseEnd(); });
            return;
        }
    }
    // The close button, the title button and the gauge answer only to a new press of touch 0.
    if (!touch0) return;
    if (libSprite::chkTouchObj(btn_close.get(), 0, false)) {
        paramSE::play(paramSE::PAT::all_back, 0);
        btnAct(btn_close.get(), [this] { closeEnd(); });
        return;
    }
    if (libSprite::chkTouchObj(btn_btitle.get(), 0, false)) {
        paramSE::play(paramSE::PAT::all_back, 0);
        btnAct(btn_btitle.get(), [this] { titleEnd(); });
        return;
    }
    for (int k = 0; k < int(obj_hit_other.size()); ++k) {
        if (obj_hit_other[k] && libSprite::chkTouchObj(obj_hit_other[k].get(), 0, false)) {
            // The zone's index is the level: touching hit_volf_3 stores 3 and fills the bar to
            // 0.6.
            volOther_Change(k, false);
            paramSE::play(paramSE::PAT::all_okn, 0);
        }
    }
}

void ManagerOption::autoCloseEnd() {
    waitEnd();
    optOff();
    // The idle count stood at its limit here; closeEnd needs no such reset, as the press that led
    // to it already cleared the count.
    close_count = 0;
}

void ManagerOption::closeEnd() {
    waitEnd();
    optOff();
}

void ManagerOption::titleEnd() {
    // The settings are already in memory; the title flushes them when it next
    // starts the elevator, so this way out writes nothing.
    paramBGM::stop();
    if (_mng_Elevator) _mng_Elevator->stop_Camera();
    if (libSceneFade* fade = libSceneFade::Instance())
        fade->Change(ListSceneName::SceneTitle, libSceneFade::FADE_TIME);
}
