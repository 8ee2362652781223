// Keyboard play: after the touches of a frame, each key pressed in it does what the
// key table says, by the rules a finger obeys (a held open key is read with the
// fingers on the panel, as a finger holding the button). A floor key outside the
// range, or whose button is not shown, does nothing, and the open key does nothing
// during a trip, as the buttons do; while the options panel is open no key reaches the car
// (and none ever reaches the panel: a parent opens it with the long press). With
// the illustrations turned off, a letter sparkles like any other key, so a parent's
// "no pictures" holds for the keyboard too.
#include "game/elevator/ManagerElevator.h"

#include "game/audio/paramSE.h"
#include "game/elevator/libKeys.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/elevator/partsButton.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libGame.h"

using F = paramValue::FLOOR;

namespace {

// Where a key's sparkle or picture lands: somewhere in the middle of the car
// (centred coordinates), clear of the screen's edges.
constexpr int kPlaceHalfWidth = 380;
constexpr int kPlaceHalfHeight = 220;

engine::Vec3 randomPlace() {
    return {float(libGame::rand(2 * kPlaceHalfWidth + 1) - kPlaceHalfWidth),
            float(libGame::rand(2 * kPlaceHalfHeight + 1) - kPlaceHalfHeight), 0};
}

} // namespace

void ManagerElevator::keyPlay() {
    const bool shifted = libKeys::shiftHeld();
    for (const std::string& name : libKeys::presses())
        keyAct(libKeys::action(name, shifted));
}

void ManagerElevator::keyAct(const KeyAction& a) {
    partsButton* panel = actBtn();
    switch (a.kind) {
    case KeyAction::Kind::Floor: {
        if (!panel || a.value < fMin() || a.value > fMax() || a.value >= F::max) return;
        const engine::GameObject* button = panel->numObj[a.value].get();
        if (button && button->activeInHierarchy()) evPushNumBtn(a.value);
        return;
    }
    case KeyAction::Kind::Open:
        if (panel && panel->open && !f_floor_move) evDoorOC(true);
        return;
    case KeyAction::Kind::Letter:
    case KeyAction::Kind::Sparkle:
        // Every such key answers with the touch sound, as a tap does, also where
        // no voice names the picture (in English).
        paramSE::play(paramSE::PAT::all_pi, 0);
        if (a.kind == KeyAction::Kind::Letter && _pItemEfc &&
            paramSave::designOf(paramSave::OTHERD_OPT_ITEM) != paramValue::O_ITEM::non)
            _pItemEfc->efcPushLetter(randomPlace(), a.value);
        else if (_pTouchEfc)
            _pTouchEfc->efcPush(randomPlace());
        return;
    }
}
