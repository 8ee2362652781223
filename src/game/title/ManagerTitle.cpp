/*
 * Sets up the title in startEx() and then hands each new touch to one receiver in updateEx(),
 * where the order of the tests decides: error box, start, home page, camera button, playthings.
 * Callbacks into the manager hold a Ref to it and do nothing once it has gone. The camera check
 * runs on a copied object with _camCheck raised until its answer or a failed copy lowers it, while
 * _cam_ok remembers a granted camera for the rest of the visit.
 */
#include "game/title/ManagerTitle.h"

#include <iterator>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Text.h"
#include "game/ads/libAdg.h"
#include "game/ads/libGate.h"
#include "game/ads/libSNS.h"
#include "game/audio/paramSE.h"
#include "game/elevator/pTouchEffect.h"
#include "game/elevator/partsBg.h"
#include "game/elevator/partsButton.h"
#include "game/elevator/partsDisplay.h"
#include "game/frame/canvasField.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/title/CBNativeDialog.h"
#include "game/title/pCamChk.h"
#include "game/title/pParentGate.h"
#include "game/title/pTCameraBtn.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libLang.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"
#include "game/toolkit/paramValue.h"

using engine::GameObject;

namespace {

constexpr engine::Vec2 kStartArea{192, 192};
constexpr engine::Vec2 kCameraArea{160, 160};

int design(paramSave::DAT slot, const char* what) { return paramSave::designShown(slot, "title", what); }

GameObject* objectOf(GameObject* obj) { return obj; }
GameObject* objectOf(engine::Component* part) { return part ? &part->gameObject() : nullptr; }

// With four parts and chosen 2, parts 0, 1 and 3 are switched off and 2 on. An index outside the
// list switches them all off; empty references are passed over.
template <class T> void showOnly(const std::vector<engine::Ref<T>>& parts, int chosen) {
    for (int d = 0; d < int(parts.size()); ++d)
        if (GameObject* obj = objectOf(parts[d].get())) obj->setActive(d == chosen);
}

template <class T> T* at(const std::vector<engine::Ref<T>>& parts, int i) {
    return i >= 0 && i < int(parts.size()) ? parts[i].get() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- the car

void ManagerTitle::showSavedCar(const std::vector<engine::Ref<partsBg>>& bg,
                                const std::vector<engine::Ref<GameObject>>& door,
                                const std::vector<engine::Ref<partsDisplay>>& display,
                                const std::vector<engine::Ref<partsButton>>& btn,
                                const std::vector<engine::Ref<GameObject>>& open) {
    for (const auto& panel : btn)
        if (panel) panel->init();
    // One slot picks both the display and the button panel, so the two lists must run in the same
    // order. The same index finds the pair that receives the floor below.
    const int b = design(paramSave::OTHERD_OPT_BTN, "panel");
    // A drawn scenery even when the camera mode was on: the camera waits for the ride.
    showOnly(bg, design(paramSave::OTHERD_OPT_BG, "background"));
    showOnly(door, design(paramSave::OTHERD_OPT_DOOR, "door"));
    showOnly(display, b);
    showOnly(btn, b);
    showOnly(open, design(paramSave::OTHERD_OPT_OPEN, "open/close"));

    const int min = paramSave::floorMinShown(), max = paramSave::floorMaxShown();
    const int floor = paramDat::startFloor(min, max);
    if (partsDisplay* d = at(display, b)) d->picFloor(floor);
    if (partsButton* p = at(btn, b)) p->floorSet(paramSave::OptBSort(), min, max);
}

// ---------------------------------------------------------------- hooks

void ManagerTitle::startEx() {
    paramDat::audioUpd();
    libLang::searchOne(langobj_logo.get());
    libLang::searchOne(btn_start.get());
    // Its caption is a language group of its own.
    libLang::search(btn_webpage.get());

    // The number is drawn from the Japanese list and used for either language, so matching
    // greetings need the same index in both lists. With five Japanese and three English pictures,
    // a draw of 4 in English logs the error and leaves the picture alone.
    if (!sprite_other_jp.empty()) {
        const int a = libGame::rand(int(sprite_other_jp.size()));
        GameObject* kept = libLang::searchOne(langobj_other.get());
        const auto& pictures = gmDat::now_lang_jp ? sprite_other_jp : sprite_other_en;
        if (kept && a < int(pictures.size()))
            libSprite::chgImage(kept, pictures[a]);
        else if (kept)
            engine::log::error("title: no greeting picture " + std::to_string(a) + "; the first stays");
    }

    libSprite::setCollider(btn_start.get(), kStartArea);
    if (pTCamBtn) libSprite::setCollider(&pTCamBtn->gameObject(), kCameraArea);
    // Off while the title shows; nextAct() sets it from the camera button on the way to the
    // elevator.
    paramDat::mode_camera = false;
    showSavedCar(_pBg, _pDoor, _pDisplay, _pBtn, _pOpen);

    if (!pTCamBtn) {
        engine::log::error("title: no camera button; the camera mode stays off");
        return;
    }
    pTCamBtn->stepChg(pTCameraBtn::none);
    // _cam_ok begins false in a new manager, so a remembered camera mode goes through a whole
    // check here, and the button stands at check until the answer comes.
    if (paramSave::CamCheck() <= 0)
        pTCamBtn->stepChg(pTCameraBtn::off);
    else
        camCheck_start();
}

void ManagerTitle::firstEx() {
    if (libAdg_First::init())
        if (libAdg* ads = libAdg::Instance()) ads->admobBanner(true);
}

void ManagerTitle::backAct(bool back) {
    if (!back) return;
    // The back key closes the gate, as it closes a phone's dialog; the question it
    // leaves open (it answers only its own buttons).
    if (_pGate && _pGate->isOpen()) return _pGate->close();
    if (CBNativeDialog::showing()) return;
    // The quit saves the settings on its way out.
    engine::Application::requestQuit();
}

void ManagerTitle::onDestroy() {
    // The question and the way out belong to this visit: a "yes" that comes after the
    // scene has gone opens nothing.
    if (CBNativeDialog::showing()) CBNativeDialog::Instance()->dismiss();
    // Dismissing the question has already revoked through its "no"; this call also covers a gate
    // that was passed with no question open.
    libGate::revoke();
}

void ManagerTitle::updateEx() {
    // The question holds the scene; the gate takes every touch while it is open.
    if (CBNativeDialog::showing()) return;
    // Stands before the touchDown() test because the gate needs its step in frames without a new
    // touch as well.
    if (_pGate && _pGate->isOpen()) return _pGate->touchStep();
    if (!libTouch::touchDown(0)) return;
    if (err_pic) {
        del_ErrorMsg();
        paramSE::play(paramSE::PAT::all_okn, 0);
        return;
    }
    if (libSprite::chkTouchObj(btn_start.get(), 0, false)) {
        paramSE::play(paramSE::PAT::all_oky, 0);
        waitStop();
        const engine::Ref<ManagerTitle> self(this);
        // The scene changes only after the press animation, and the camera button is read then,
        // not at the tap. A check that succeeds during the animation therefore still counts, while
        // one still running leaves the step at check and the ride starts without the camera.
        libGame::endAnimAction(*btn_start, libAnim::TR_HIT, libAnim::TAG_EXIT, [self] {
            if (self) self->nextAct(self->pTCamBtn && self->pTCamBtn->nowStep() == pTCameraBtn::on);
        });
        return;
    }
    if (libSprite::chkTouchObj(btn_webpage.get(), 0, false)) return webPage();
    const engine::Ref<ManagerTitle> self(this);
    // touchChk() receives the step to run for the press and tells whether the tap was the
    // button's. The waitStop() below is matched by the waitEnd() that closes cameraStep().
    if (pTCamBtn && pTCamBtn->touchChk([self] {
            if (self) self->cameraStep();
        })) {
        paramSE::play(paramSE::PAT::all_okn, 0);
        waitStop();
        return;
    }
    if (onPlaything()) {
        paramSE::play(paramSE::PAT::all_pi, 0);
        if (_pTouchEfc) _pTouchEfc->efcPush(libTouch::GetPosition23(0));
    }
}

bool ManagerTitle::onPlaything() const {
    auto on = [](GameObject* obj) { return obj && libSprite::chkTouchObj(obj, 0, false); };
    if (on(langobj_other.get())) return true;
    for (const auto& ref : _pBtn) {
        const partsButton* panel = ref.get();
        // The list also holds the panels that were not chosen, so a hidden one is passed over
        // before its buttons are tested.
        if (!panel || !panel->gameObject().activeInHierarchy()) continue;
        if (on(panel->open.get()) || on(panel->close.get())) return true;
        for (const auto& button : panel->numObj)
            if (on(button.get())) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the camera

void ManagerTitle::cameraStep() {
    libGame::log(std::string("btn _cam") + (_cam_ok ? "True" : "False"));
    // Once the camera is granted, a press only toggles: off becomes on, and any other step becomes
    // off. Without a grant it starts a check, and during a running check it changes nothing, yet
    // waitEnd() is still reached.
    if (_cam_ok)
        pTCamBtn->stepChg(pTCamBtn->nowStep() == pTCameraBtn::off ? pTCameraBtn::on : pTCameraBtn::off);
    else if (!_camCheck)
        camCheck_start();
    waitEnd();
}

void ManagerTitle::camCheck_start() {
    if (_camCheck) return;
    libGame::log(" camCheck_start");
    if (_cam_ok) {
        pTCamBtn->stepChg(pTCameraBtn::on);
        return;
    }
    // Raised before the copy is made, so a second call returns at the top instead of overwriting
    // dup_pCam with another copy.
    _camCheck = true;
    pTCamBtn->stepChg(pTCameraBtn::check);
    GameObject* copy = libSprite::duplicatePrefab(obj_pCam.get(), "pcam", {0, 0, 0}, &gameObject());
    pCamChk* check = copy ? copy->getComponent<pCamChk>() : nullptr;
    if (!check) {
        // Without a check there is no answer to wait for: the camera stays off.
        engine::log::error("title: no camera check to copy; the camera mode stays off");
        if (copy) engine::destroy(*copy);
        _camCheck = false;
        pTCamBtn->stepChg(pTCameraBtn::off);
        return;
    }
    dup_pCam = copy;
    // The template rests switched off, so that only copies ever ask.
    copy->setActive(true);
    // The callbacks are set after the copy is switched on, yet in time: pCamChk::start() lets a
    // frame pass before it asks anything.
    const engine::Ref<ManagerTitle> self(this);
    check->end_cb = [self] {
        if (self) self->CB_camchk(true);
    };
    check->error_cb = [self](pCamChk::REFUSAL why) {
        if (self) self->CB_camchk(false, why);
    };
}

void ManagerTitle::CB_camchk(bool end_ok, pCamChk::REFUSAL why) {
    if (end_ok) {
        _cam_ok = true;
        pTCamBtn->stepChg(pTCameraBtn::on);
    } else {
        pic_ErrorMsg(why);
        pTCamBtn->stepChg(pTCameraBtn::off);
    }
    // Both answers end here, with the flag lowered and the copy gone, so that a press after a
    // refusal can start a fresh check.
    _camCheck = false;
    if (GameObject* copy = dup_pCam.get()) engine::destroy(*copy);
    dup_pCam = nullptr;
}

void ManagerTitle::pic_ErrorMsg(pCamChk::REFUSAL why) {
    struct Message {
        const char* jp;
        const char* en;
    };
    // why is the index, so the rows must follow the order of the REFUSAL values. The static_assert
    // notices a missing row but not two that are swapped.
    static constexpr Message messages[] = {{ERROR_MSG_JP, ERROR_MSG_EN},
                                           {NO_CAMERA_MSG_JP, NO_CAMERA_MSG_EN},
                                           {UNOPENED_MSG_JP, UNOPENED_MSG_EN}};
    static_assert(std::size(messages) == pCamChk::cannot_open + 1, "a message for every refusal");
    ENGINE_ASSERT(why >= 0 && why < int(std::size(messages)), "a refusal without its message");
    const Message& m = messages[why];
    // This flag, not the box, makes updateEx() spend the next tap on closing the message, so it is
    // raised even when the scene has no box.
    err_pic = true;
    if (text_errormsg) text_errormsg->text = gmDat::now_lang_jp ? m.jp : m.en;
    if (obj_error) obj_error->setActive(true);
}

void ManagerTitle::del_ErrorMsg() {
    err_pic = false;
    if (obj_error) obj_error->setActive(false);
}

// ---------------------------------------------------------------- leaving

void ManagerTitle::nextAct(bool c_flg) {
    paramDat::mode_camera = c_flg;
    // Saved before the interstitial starts, so the settings are stored even if the player leaves
    // the app while it plays.
    paramSave::save();
    // Captures nothing from the title, so it does not depend on the manager still being there when
    // the advertisement ends. The argument is ignored: the ride starts whatever is reported.
    auto toElevator = [](bool) {
        if (canvasField* field = canvasField::Instance()) field->chgScene(canvasField::ELEVATOR, nullptr);
    };
    libAdg* ads = libAdg::Instance();
    if (ads)
        ads->admobInter(toElevator);
    else
        toElevator(false); // no ad service: the ride must not wait for one
}

// ---------------------------------------------------------------- the home page

void ManagerTitle::webPage() {
    // Locked, the question would only lead out of the toy (and its box takes the
    // keyboard from the lock while it is open).
    if (engine::services::UrlOpener::childLock()) {
        engine::log::info("title: the child lock keeps the home page closed");
        return;
    }
    if (!_pGate) {
        engine::log::error("title: no parents' gate; the home page is not offered");
        return;
    }
    const engine::Ref<ManagerTitle> self(this);
    _pGate->open([self] {
        if (self) self->showDialog();
    });
}

void ManagerTitle::showDialog() {
    // The routine has a single step: it asks and is done, without waiting. The answer comes
    // through the two actions handed to Show().
    engine::startRoutine(*this, []() -> engine::Wait {
        CBNativeDialog* dialog = CBNativeDialog::Instance();
        if (!dialog) {
            engine::log::error("title: no native dialog; the home page is not offered");
            libGate::revoke();
            return engine::Wait::done();
        }
        const bool jp = gmDat::now_lang_jp;
        // The actions capture nothing of the manager, because the "no" may run while the title is
        // being torn down: onDestroy() dismisses an open question, and that runs the negative
        // action.
        const bool asked = dialog->Show(
            "", jp ? "Pimoroシリーズのホームページをみますか？" : "Go to webpage?", jp ? "はい" : "Yes",
            [] {
                engine::log::info("OK");
                libSNS::openLink(libSNS::homePageUrl());
            },
            jp ? "いいえ" : "No",
            [] {
                engine::log::info("CANCEL");
                libGate::revoke();
            },
            false, nullptr);
        if (!asked) libGate::revoke(); // the way out is for this question only
        return engine::Wait::done();
    });
}
