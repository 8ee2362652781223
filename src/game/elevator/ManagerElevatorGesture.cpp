// The elevator controller's long press: a finger resting off the panel brings up
// the option button after half a second; its ring fills over ten more seconds, or
// over one while the finger lies on the button; full, the button hops and the
// options panel opens. Only the first finger counts, so a child's other fingers
// cannot open the panel by accident, and only while it rests: a drag starts the
// count again, so a child drawing on the screen never gets there. With no finger
// down, or one on the car's panel, the button is hidden, whatever came before; and
// a finger still down when the panel closes must lift before it counts again.
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/audio/paramSE.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/ManagerOption.h"
#include "game/settings/paramDat.h"
#include "game/toolkit/Obj_endact.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"

namespace {

/// The hold count grows this much faster while the finger lies on the button.
constexpr float kOnButtonRate = 10;
/// How far a resting finger may wander and still rest (design units, about a
/// centimetre on a tablet): a parent's finger holds this still for ten seconds,
/// a child drawing circles leaves it again and again.
constexpr float kRestRadius = 48;

const char* optionName(int d) { return d >= 0 && d < paramValue::OPT::max ? paramValue::OPT_NAME[d] : "?"; }

} // namespace

void ManagerElevator::setRing(float fill) const {
    if (_img_setting_waku) _img_setting_waku->fillAmount = fill;
}

void ManagerElevator::optGesture(bool a, float dt) {
    using Phase = libTouch::tpPhase;
    const Phase phase = libTouch::GetPhase(0);
    // A touch 0 that begins now found no finger before it: all have lifted.
    if (disp_lift_flg && (phase == Phase::None || phase == Phase::Began)) disp_lift_flg = false;
    const bool held = phase == Phase::Began || phase == Phase::Moved || phase == Phase::Stationary;
    if (!held || a || disp_lift_flg) {
        optIdle();
        return;
    }
    const engine::Vec3 pos = libTouch::GetPositionEx(0);
    if (!disp_flg && !option_count_flg) {
        disp_flg = true;
        disp_tap_time = 0;
        disp_rest_pos = pos;
        return;
    }
    // On the shown button the count runs fast wherever the finger lies on it;
    // elsewhere a drag starts it again where the finger is.
    const bool onButton = option_count_flg && libSprite::chkTouchObj(_btn_option.get(), 0, false);
    const float dx = pos.x - disp_rest_pos.x, dy = pos.y - disp_rest_pos.y;
    const bool dragged = !onButton && dx * dx + dy * dy > kRestRadius * kRestRadius;
    if (onButton || dragged) disp_rest_pos = pos;
    if (disp_flg) {
        disp_tap_time = dragged ? 0 : disp_tap_time + dt;
        if (disp_tap_time < paramValue::DISP_TAP_MAX) return;
        disp_flg = false;
        option_count_flg = true;
        option_open_time = 0;
        if (_btn_option) _btn_option->setActive(true);
        setRing(0);
        return;
    }
    option_open_time = dragged ? 0 : option_open_time + (onButton ? kOnButtonRate * dt : dt);
    if (option_open_time >= paramValue::OPTSET_CTT_MAX) {
        option_open_time = paramValue::OPTSET_CTT_MAX;
        waitStop();
        optStart();
        paramSE::play(paramSE::PAT::all_oky, 0);
    }
    setRing(option_open_time / paramValue::OPTSET_CTT_MAX);
}

void ManagerElevator::optIdle() {
    disp_flg = option_count_flg = false;
    if (_btn_option) _btn_option->setActive(false);
    option_open_time = 0;
    disp_tap_time = 0;
    setRing(0);
}

void ManagerElevator::optStart() {
    libGame::log("opt start");
    const engine::Ref<ManagerElevator> self(*this);
    auto open = [self] {
        if (!self) return;
        if (self->_mngOption) self->_mngOption->optOn();
        if (self->_btn_option) self->_btn_option->setActive(false);
        self->waitEnd();
        libGame::log(" btn option EXIT ****");
    };
    engine::GameObject* button = _btn_option.get();
    if (!button) {
        engine::log::error("elevator: no option button; the options open without its animation");
        open();
        return;
    }
    // A count that ran with the button hidden (the finger began on the panel) still
    // shows the hop: a hidden animator would never reach its end and the car would
    // stay stopped.
    button->setActive(true);
    libAnim::setBool(*button, libAnim::BL_ON, true);
    libAnim::setTrigger(*button, libAnim::TR_HIT);
    button->addComponent<Obj_endact>().pushAct(open, false, libAnim::TAG_EXIT);
}

void ManagerElevator::optEnd() {
    optIdle();
    // A palm resting on the screen while the panel closed itself would open it again.
    disp_lift_flg = true;
}

void ManagerElevator::optChange(int _d, int no) {
    libGame::log(std::string("chg_opt ") + optionName(_d) + " , " + std::to_string(no));
    switch (_d) {
    case paramValue::OPT::ev_button:
    case paramValue::OPT::ev_sort:
    case paramValue::OPT::ev_door:
    case paramValue::OPT::ev_openclose: partsUpdate(); break;
    case paramValue::OPT::bg_chg:
        if (paramDat::mode_camera) {
            if (no < paramValue::CAMERA_BG)
                stop_Camera();
            else
                act_ChangeCamera(no - paramValue::CAMERA_BG);
        }
        partsUpdate();
        break;
    default: break; // read where they are used
    }
}

void ManagerElevator::optFloorChg() { partsUpdate(); }
