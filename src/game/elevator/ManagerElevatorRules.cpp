// The rules a sound car keeps in every frame, whatever the fingers do: the panel
// lights exactly the floors requested, no request waits for the floor the car
// stands at (so an idle car shows no lit button), and the car never travels with
// its doors open or moving. The unit tests and the harness's --check-invariants
// both ask here.
#include <string>

#include "engine/anim/Animator.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/partsButton.h"
#include "game/elevator/partsDoor.h"
#include "game/toolkit/libAnim.h"

using F = paramValue::FLOOR;

namespace {

struct CarRule {
    const char* name;
    /// What breaks the rule now, or "" while it holds.
    std::string (*seen)(const ManagerElevator&);
};

const char* stateName(int state) {
    static const char* const names[] = {"waiting", "about to leave", "travelling", "arriving"};
    return state >= 0 && state < 4 ? names[state] : "in no known state";
}

bool lit(const engine::GameObject& button) {
    const auto* animator = button.getComponent<engine::anim::Animator>();
    return animator && animator->getBool(libAnim::BL_ON);
}

// Arriving clears the request with its light, and a press of a floor's button clears
// or lights both together, so the lights and the requests agree at every moment.
std::string lightsShowRequests(const ManagerElevator& ev) {
    const partsButton* panel = ev.actBtn();
    if (!panel) return "";
    for (int f = F::B2; f < F::max; ++f) {
        const engine::GameObject* button = panel->numObj[f].get();
        const bool on = button && lit(*button);
        if (on != ev.f_btn_num[f])
            return partsButton::buttonName(f) + (on ? " lit without a request" : " requested but dark") +
                   " (car at " + partsButton::buttonName(ev.n_now_floor) + ", " + stateName(ev.now_state) +
                   ")";
    }
    return "";
}

// The button of the floor the car stands at is its open button (a real car reopens
// its doors): the press is never stored, or the car would later return unasked.
// Travelling, the car has left that floor and may be called back to it.
std::string noRequestWhereTheCarStands(const ManagerElevator& ev) {
    const int here = ev.n_now_floor;
    if (ev.now_state == ManagerElevator::EV_STATE::move || here < 0 || here >= F::max || !ev.f_btn_num[here])
        return "";
    return partsButton::buttonName(ev.n_now_floor) + " requested while the car stands there (" +
           stateName(ev.now_state) + ")";
}

std::string idleCarHasNoRequest(const ManagerElevator& ev) {
    if (ev.now_state != ManagerElevator::EV_STATE::wait) return "";
    for (int f = F::B2; f < F::max; ++f)
        if (ev.f_btn_num[f])
            return partsButton::buttonName(f) + " requested (car at " +
                   partsButton::buttonName(ev.n_now_floor) + ")";
    return "";
}

std::string doorsShutWhileTravelling(const ManagerElevator& ev) {
    if (ev.now_state != ManagerElevator::EV_STATE::move) return "";
    if (ev.f_door_open)
        return "travelling to " + partsButton::buttonName(ev.n_try_floor) + " with the doors open";
    const partsDoor* door = ev.actDoor();
    const auto* animator = door ? door->gameObject().getComponent<engine::anim::Animator>() : nullptr;
    if (!animator) return "";
    const std::string tag = animator->currentState().tag;
    if (tag != partsDoor::TAG_WAIT_CLOSE)
        return "travelling to " + partsButton::buttonName(ev.n_try_floor) + " with the doors in state '" +
               tag + "'";
    return "";
}

const CarRule kCarRules[] = {
    {"the panel lights exactly the requested floors", lightsShowRequests},
    {"no request waits for the floor the car stands at", noRequestWhereTheCarStands},
    {"an idle car holds no request", idleCarHasNoRequest},
    {"the car travels only with its doors shut", doorsShutWhileTravelling},
};

} // namespace

std::string ManagerElevator::brokenRule() const {
    for (const CarRule& rule : kCarRules)
        if (std::string seen = rule.seen(*this); !seen.empty()) return std::string(rule.name) + ": " + seen;
    return "";
}
