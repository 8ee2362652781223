// The elevator controller's set-up, states and panel: which designs show, when the
// doors open and close, which request comes next, and what a finger on the panel
// does. The trip itself is in ManagerElevatorTravel.cpp, the long press that opens
// the options in ManagerElevatorGesture.cpp.
#include "game/elevator/ManagerElevator.h"

#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/libAdg.h"
#include "game/audio/paramSE.h"
#include "game/elevator/ManagerOption.h"
#include "game/elevator/libKeys.h"
#include "game/elevator/pCamera.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/elevator/partsBg.h"
#include "game/elevator/partsButton.h"
#include "game/elevator/partsDisplay.h"
#include "game/elevator/partsDoor.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"

using engine::GameObject;
using F = paramValue::FLOOR;

namespace {

constexpr float kOpenHold = 1;   ///< a held open button keeps the rest count here
constexpr float kIdleClose = 5;  ///< an idle car closes its doors after this rest
constexpr float kLeaveClose = 2; ///< a car with a request closes them after this rest
// Rest with the doors closed before a car with a request departs.
constexpr float kLeaveAfterClose = 0.7f;
constexpr float kArrivalOpen = 1; ///< the doors open this long after arrival
constexpr float kArrivalHold = 3; ///< and stay open this long before the next request
constexpr float kVoiceDelay = 0.05f;

const char* boolText(bool b) { return b ? "True" : "False"; }

template <class T> GameObject* objectOf(T* part) { return part ? &part->gameObject() : nullptr; }
// For a GameObject pointer this overload is preferred to the template, so showOnly() accepts both
// lists of parts and lists of plain objects such as _pDoor and _pOpen.
GameObject* objectOf(GameObject* obj) { return obj; }

/// The part of design `index`, or null when the list lacks it.
template <class T> T* partAt(const std::vector<engine::Ref<T>>& parts, int index) {
    return index >= 0 && index < int(parts.size()) ? parts[index].get() : nullptr;
}

/// Shows exactly the chosen entry; the chosen one is hidden first so that its
/// animator starts again from its initial state.
template <class T> void showOnly(const std::vector<engine::Ref<T>>& parts, int chosen) {
    for (int d = 0; d < int(parts.size()); ++d)
        if (GameObject* obj = objectOf(parts[d].get())) obj->setActive(false);
    // An index outside the list, or an empty entry, leaves every entry hidden.
    if (GameObject* obj = objectOf(partAt(parts, chosen))) obj->setActive(true);
}

} // namespace

// ---- designs ----

int ManagerElevator::fMin() { return paramSave::floorMinShown(); }
int ManagerElevator::fMax() { return paramSave::floorMaxShown(); }

partsButton* ManagerElevator::actBtn() const {
    return partAt(_pBtn, paramSave::designOf(paramSave::OTHERD_OPT_BTN));
}
partsDisplay* ManagerElevator::actDisplay() const {
    return partAt(_pDisplay, paramSave::designOf(paramSave::OTHERD_OPT_BTN));
}
partsDoor* ManagerElevator::actDoor() const {
    return partAt(_scpDoor, paramSave::designOf(paramSave::OTHERD_OPT_DOOR));
}
partsBg* ManagerElevator::actBg() const { return partAt(_pBg, getBg()); }
GameObject* ManagerElevator::scpOpen() const {
    return partAt(_pOpen, paramSave::designOf(paramSave::OTHERD_OPT_OPEN));
}

// A missing door counts as resting; otherwise the rest timers would stand still and the car could
// not leave.
bool ManagerElevator::doorRests() const {
    const partsDoor* door = actDoor();
    return !door || !door->nowMove();
}

// ---- set-up ----

void ManagerElevator::startEx() {
    if (_this_canvas) paramDat::setWidth(_this_canvas->transform().size.x);
    // The banner belongs to the title. Only a service that exists is asked: looking
    // one up that was never made would log it as missing.
    if (libAdg_First::_first_init)
        if (libAdg* ads = libAdg::Instance()) ads->admobBanner(false);
    // The handler is kept beyond this call, so it holds a Ref and checks it before touching the
    // controller.
    const engine::Ref<ManagerElevator> self(*this);
    if (_mngOption)
        _mngOption->actSet([self] {
            if (!self) return;
            self->optEnd();
            libGame::log("game come back");
        });
    if (GameObject* cam = objectOf(_pCamera.get())) cam->setActive(false);
    if (paramDat::mode_camera) paramSave::CamCheck(3);
    for (const auto& panel : _pBtn)
        if (panel) panel->init();
    // _scpDoor has the same indices as _pDoor, with null where a door object is missing. It must
    // be filled before partsUpdate(), because actDoor() reads it.
    _scpDoor.assign(_pDoor.size(), nullptr);
    for (std::size_t d = 0; d < _pDoor.size(); ++d)
        if (GameObject* door = _pDoor[d].get()) _scpDoor[d] = door->addComponent<partsDoor>();
    if (_mngOption) _mngOption->optInit();
    optEnd();
    if (paramDat::mode_camera) act_ChangeCamera(0);
    partsUpdate();
}

void ManagerElevator::partsUpdate() {
    now_state = EV_STATE::wait;
    f_door_open = f_floor_move = f_push_openbtn = false;
    t_open_wait = t_close_wait = t_arrival_wait = 0;
    // Any trip since the last reset may have left the hum on or a call pending.
    if (evloop_tween.state()) {
        evloop_tween.kill(false);
        paramBGM::stop();
        evloop_tween = {};
    }
    f_btn_num.fill(false);

    const int btn = paramSave::designShown(paramSave::OTHERD_OPT_BTN, "car", "panel");
    const int door = paramSave::designShown(paramSave::OTHERD_OPT_DOOR, "car", "door");
    const int open = paramSave::designShown(paramSave::OTHERD_OPT_OPEN, "car", "open/close");
    if (!paramDat::mode_camera) paramSave::designShown(paramSave::OTHERD_OPT_BG, "car", "background");
    showOnly(_pBg, getBg());
    showOnly(_pDoor, door);
    showOnly(_pDisplay, btn);
    showOnly(_pBtn, btn);
    showOnly(_pOpen, open);
    const std::pair<const char*, bool> present[] = {
        {"background", actBg() != nullptr},
        {"door", actDoor() != nullptr},
        {"display", actDisplay() != nullptr},
        {"panel", actBtn() != nullptr},
    };
    for (const auto& [what, there] : present)
        if (!there)
            engine::log::error(std::string("elevator: the chosen ") + what +
                               " is missing; the car goes on without it");

    const int min = fMin(), max = fMax();
    n_now_floor = paramDat::startFloor(min, max);
    bgFloorPos();
    if (partsDisplay* display = actDisplay()) display->picFloor(n_now_floor);
    if (partsButton* panel = actBtn()) panel->floorSet(paramSave::OptBSort(), min, max);
}

// ---- the frame step and the states ----

void ManagerElevator::updateEx() {
    if (_pTouchEfc) _pTouchEfc->loopAct();
    // While the options panel is active, the states, timers and panel buttons stand still; only
    // the touch effect above goes on.
    if (_mngOption && _mngOption->nowOptAct()) return;
    // When a step has just moved the doors or changed state, touches are skipped for this frame. A
    // finger still down is picked up on the next one, because actEvButton() also accepts held
    // touches.
    if (!stateStep(engine::Time::deltaTime())) loop_Opt_or_Tap();
    // A key press is not held over like a finger: it is taken in the frame it comes,
    // unless the long press has just opened the panel.
    if (!(_mngOption && _mngOption->nowOptAct())) keyPlay();
}

// Advances the current state by dt and returns true when it worked the doors or changed state. The
// rest timers count only while the door is not moving, so the length of its animation does not eat
// into the waits.
bool ManagerElevator::stateStep(float dt) {
    const bool rests = doorRests();
    switch (now_state) {
    case EV_STATE::wait:
        if (rests) {
            t_open_wait += dt;
            // The prompt is spoken once while the flag stays set. Number presses and door commands
            // put the timer back to 0, so it measures time without activity.
            if (!ev_announce_flg) {
                ev_announce_time += dt;
                if (ev_announce_time >= paramValue::EV_ANNOUNCE_TMAX) {
                    ev_announce_flg = true;
                    paramSE::play(paramSE::PAT::ev_v_button, 0);
                }
            }
        }
        return f_door_open && closeWhenRested(kIdleClose);
    case EV_STATE::btn_on:
        if (rests) {
            t_open_wait += dt;
            t_close_wait += dt;
        }
        // With open doors the car first rests 2 seconds and closes them. evDoorOC() then zeroes
        // both timers, and after 0.7 seconds of rest with closed doors the trip starts. If the
        // doors were closed already, just the 0.7 seconds apply.
        if (f_door_open) return closeWhenRested(kLeaveClose);
        if (t_close_wait >= kLeaveAfterClose) {
            stateChange(EV_STATE::move);
            return true;
        }
        return false;
    // Returning false keeps the panel live during the trip, so new floors can be requested on the
    // way.
    case EV_STATE::move: evMoveLoop(); return false;
    case EV_STATE::arrival:
        // This part runs until the doors open. t_arrival_wait then stays at or above the limit, so
        // later frames go on to the rest count below.
        if (t_arrival_wait < kArrivalOpen) {
            t_arrival_wait += dt;
            if (t_arrival_wait < kArrivalOpen) return false;
            evDoorOC(true);
            return true;
        }
        if (rests) t_open_wait += dt;
        if (!f_door_open || t_open_wait < kArrivalHold) return false;
        // Cleared once the arrival rest is over; while it is set, actEvButton() ignores the open
        // and close commands.
        f_floor_move = false;
        if (const int a = evBtnOn_All(); a >= 0) {
            // Must be set before the state change, which compares it with the present floor to
            // find the direction.
            n_last_btn = a;
            stateChange(EV_STATE::btn_on);
        } else {
            stateChange(EV_STATE::wait);
        }
        return true;
    default: return false;
    }
}

bool ManagerElevator::closeWhenRested(float after) {
    // Holding the open button pins the count at 1 second. After release an idle car therefore
    // waits 4 more seconds (5 - 1), and a car with a request 1 more (2 - 1).
    if (f_push_openbtn && t_open_wait >= kOpenHold) {
        t_open_wait = kOpenHold;
        return false;
    }
    if (t_open_wait < after) return false;
    evDoorOC(false);
    return true;
}

void ManagerElevator::stateChange(int next) {
    // Asking for the present state again does nothing, so its timers are not restarted.
    if (next == now_state) return;
    now_state = next;
    switch (next) {
    case EV_STATE::btn_on:
        t_open_wait = t_close_wait = 0;
        // With the car on floor 2 and n_last_btn at 5 this is true, meaning upward; evBtnOn_All()
        // searches that way first.
        f_now_upper = n_now_floor < n_last_btn;
        break;
    case EV_STATE::move: evMoveInit(true); break;
    case EV_STATE::arrival: t_arrival_wait = t_open_wait = 0; break;
    default: break;
    }
}

// ---- requests and doors ----

void ManagerElevator::setLight(int floor, bool on) const {
    const bool isFloor = floor >= 0 && floor < F::max;
    ENGINE_ASSERT(isFloor, "a light asked for no floor");
    partsButton* panel = actBtn();
    if (!panel || !isFloor) return;
    if (GameObject* button = panel->numObj[floor].get()) libAnim::setBool(*button, libAnim::BL_ON, on);
}

bool ManagerElevator::carStandsAt(int floor) const {
    return floor == n_now_floor && now_state != EV_STATE::move;
}

void ManagerElevator::evPushNumBtn(int _num) {
    const bool isFloor = _num >= 0 && _num < F::max;
    ENGINE_ASSERT(isFloor, "a request for no floor");
    if (!isFloor) return;
    ev_announce_time = 0;
    if (!carStandsAt(_num)) {
        n_last_btn = _num;
        f_btn_num[_num] = true;
        setLight(_num, true);
        if (now_state == EV_STATE::wait) {
            stateChange(EV_STATE::btn_on);
        } else if (now_state == EV_STATE::move) {
            const bool onTheWay = f_now_upper ? n_now_floor < _num && _num < n_try_floor
                                              : n_try_floor < _num && _num < n_now_floor;
            if (onTheWay) evMoveInit(false);
        }
        return;
    }
    // The car is there, arriving or standing: the button is its open button, and
    // lights nothing (a stored press would bring the car back later, unasked).
    if (!f_floor_move) evDoorOC(true);
}

bool ManagerElevator::evDoorOC(bool _open) {
    libGame::log(std::string("evDoorOC : ") + boolText(_open) + " _ " + boolText(f_door_open));
    ev_announce_time = 0;
    // A repeated command leaves the door and its timers alone, which matters because a held button
    // sends it every frame. The announcement timer has been reset all the same.
    if (f_door_open == _open) return false;
    f_door_open = _open;
    partsDoor* door = actDoor();
    // Read before open(), which may itself set the door moving and hide whether it was turned
    // back.
    const bool wasMoving = door && door->nowMove();
    if (door) door->open(_open);
    t_open_wait = t_close_wait = 0;
    // A door that turns back half-way says nothing.
    if (!wasMoving)
        paramSE::play(_open ? paramSE::PAT::ev_v_dooropen : paramSE::PAT::ev_v_doorclose, kVoiceDelay);
    paramSE::play(paramSE::PAT::ev_door, 0);
    return true;
}

// Finds the nearest request above the present floor, up to fMax(). The result -1 means none, as 0
// is a valid floor.
int ManagerElevator::evBtnOn_Upper() const {
    for (int f = n_now_floor + 1; f <= fMax(); ++f)
        if (f >= 0 && f_btn_num[f]) return f;
    return -1;
}

int ManagerElevator::evBtnOn_Lower() const {
    for (int f = n_now_floor - 1; f >= fMin(); --f)
        if (f < F::max && f_btn_num[f]) return f;
    return -1;
}

int ManagerElevator::evBtnOn_All() const {
    // Keeps going the same way while requests remain there, then turns back. Going up at floor 3
    // with 1 and 5 requested, it picks 5, and from 5 it then picks 1.
    const int first = f_now_upper ? evBtnOn_Upper() : evBtnOn_Lower();
    if (first >= 0) return first;
    return f_now_upper ? evBtnOn_Lower() : evBtnOn_Upper();
}

// ---- touches ----

bool ManagerElevator::actEvButton() {
    partsButton* panel = actBtn();
    // Every finger counts: each on a floor button presses it, so that several
    // fingers light several floors in one frame. The open button (or the button of
    // the floor the car stands at, which acts as it) wins over the close button.
    bool openHeld = false, hereHeld = false, closeHeld = false, touched = false;
    for (int i = 0; panel && i < libTouch::touchCount(); ++i) {
        if (!libTouch::touchDown(i) && !libTouch::touchOn(i)) continue;
        if (libSprite::chkTouchObj(panel->open.get(), i, false)) {
            openHeld = true;
        } else if (libSprite::chkTouchObj(panel->close.get(), i, false)) {
            closeHeld = true;
        } else if (const int f = floorUnder(*panel, i); f >= 0) {
            hereHeld = hereHeld || carStandsAt(f);
            evPushNumBtn(f);
        } else {
            continue;
        }
        touched = true;
    }
    const bool keyHeld = libKeys::openHeld();
    f_push_openbtn = openHeld || hereHeld || keyHeld;
    if (!f_floor_move && (f_push_openbtn || closeHeld)) evDoorOC(f_push_openbtn);
    if (panel && panel->open) libAnim::setBool(*panel->open, libAnim::BL_ON, openHeld || keyHeld);
    if (panel && panel->close) libAnim::setBool(*panel->close, libAnim::BL_ON, closeHeld);
    return touched;
}

int ManagerElevator::floorUnder(const partsButton& panel, int tno) const {
    for (int f = fMin(); f <= fMax(); ++f)
        if (libSprite::chkTouchObj(panel.numObj[f].get(), tno, false)) return f;
    return -1;
}

void ManagerElevator::loop_Opt_or_Tap() {
    const bool a = actEvButton();
    // Item effects get the touch only when no panel button took it. The gesture step runs either
    // way and is told which case it was.
    if (!a && _pItemEfc) _pItemEfc->loopAct();
    optGesture(a, engine::Time::deltaTime());
}

// ---- the camera background ----

void ManagerElevator::act_ChangeCamera(int no) {
    libGame::log("act_chg cam" + std::to_string(no));
    if (!_pCamera) return;
    // startEx() switches the camera object off, so it is made active again before a camera is
    // chosen.
    _pCamera->gameObject().setActive(true);
    _pCamera->act_ChangeCamera(no);
}

void ManagerElevator::stop_Camera() {
    if (!paramDat::mode_camera || !_pCamera) return;
    // The camera is stopped while its object is still active, and the object is switched off
    // afterwards.
    _pCamera->stop_Camera();
    _pCamera->gameObject().setActive(false);
}
