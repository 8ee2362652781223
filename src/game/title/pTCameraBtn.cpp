/*
 * Keeps the button's step, the stored choice and the two pictures in line. stepChg updates all of
 * them together, while touchChk only detects the press and leaves the new step to its callback.
 */
#include "game/title/pTCameraBtn.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"

namespace {

// A picture the content does not have leaves the image as it was.
engine::ui::SpritePtr pick(const std::vector<engine::ui::SpritePtr>& list, int i, const char* what) {
    if (i >= 0 && i < int(list.size())) return list[i];
    engine::log::error(std::string("pTCameraBtn: no ") + what + " picture " + std::to_string(i) +
                       "; the picture stays as it was");
    return nullptr;
}

} // namespace

const char* pTCameraBtn::stepName(CAM_STEP step) {
    static const char* const names[] = {"off", "check", "on", "max", "none"};
    return step >= off && step <= none ? names[step] : "?";
}

void pTCameraBtn::stepChg(CAM_STEP _step) {
    libGame::log(std::string("step chg ") + stepName(_step));
    bef_step = _step;
    // Compares with the old step, so it must come before the assignment below. Going off, check,
    // on stores a single 1, at the last change.
    if (_step != _now_step && (_step == on || _step == off)) paramSave::CamCheck(_step == on ? 1 : 0);
    _now_step = _step;
    // none is recorded as the step but has no pictures, so the last ones stay.
    if (_step == none) return;

    const auto& captions = gmDat::now_lang_jp ? spr_msg_jp : spr_msg_en;
    if (auto sprite = pick(captions, _step, "caption"); sprite && img_msg) img_msg->sprite = sprite;
    // With three icons, check shows icon 1 and on shows icon 2; with two, both show icon 1.
    const int icon = int(spr_icon_cam.size()) >= max ? int(_step) : (_step == off ? 0 : 1);
    if (auto sprite = pick(spr_icon_cam, icon, "icon"); sprite && img_icon) img_icon->sprite = sprite;
}

bool pTCameraBtn::touchChk(std::function<void()> end_cb) {
    if (!libSprite::chkTouchObj(&gameObject(), 0, false)) return false;
    libGame::endAnimAction(gameObject(), libAnim::TR_HIT, libAnim::TAG_WAIT, std::move(end_cb));
    return true;
}
