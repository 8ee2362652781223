/*
 * Lets a finger drag either end of a floor range and stores the result on release. touchAct notes
 * the grabbed handle in btn_tapf, turns the touch zones under the finger into floors for floorChg,
 * and leaves saving to floorUpdChk. Until then only now_min and now_max change, and picUpd redraws
 * from them. init must run first, as it loads both.
 */
#include "game/elevator/pFloorbtn.h"

#include <string>

#include "game/audio/paramSE.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"

void pFloorbtn::init(std::function<void()> act_cb) {
    now_min = paramSave::floorMinShown();
    now_max = paramSave::floorMaxShown();
    libSprite::setCollider(obj_btnU.get(), {0, HANDLE_H / 2}, {HANDLE_W, HANDLE_H});
    libSprite::setCollider(obj_btnD.get(), {0, -HANDLE_H / 2}, {HANDLE_W, HANDLE_H});
    _act_cb = std::move(act_cb);
    picUpd();
}

// The top handle sits on the upper edge of the highest row, the bottom one on the lower edge of
// the lowest. For floors 2 to 8 that is y = 168 and y = -126; span is 252, the centre c is -126 +
// 294 / 2 = 21, and the bar is 296 high, 2 more than the seven rows.
void pFloorbtn::picUpd() {
    const auto place = [](engine::GameObject* obj, int x, int y, bool keepX) {
        if (!obj) return;
        engine::Vec3& p = obj->transform().localPosition;
        p = {keepX ? p.x : float(x), float(y), 0};
    };
    place(obj_btnU.get(), 0, ROW * now_max - 168, true);
    place(obj_btnD.get(), 0, ROW * now_min - 210, true);
    const int span = ROW * (now_max - now_min);
    const int c = ROW * now_min - 210 + (span + ROW) / 2;
    place(obj_icon.get(), 0, c, false);
    place(obj_gauge.get(), 0, c, false);
    libSprite::chgWH(obj_gauge.get(), {32.0f, float(span + 44)});
    // Only a damaged store holds a floor outside the labels; the label stays then.
    const auto label = [this](engine::GameObject* obj, int floor) {
        if (floor >= 0 && floor < paramValue::FLOOR::max && img_floornum[floor])
            libSprite::chgImage(obj, img_floornum[floor]);
    };
    label(_chg_numtop.get(), now_max);
    label(_chg_numbottom.get(), now_min);
}

void pFloorbtn::floorChg(bool min, int num) {
    libGame::log(std::string("fl chg ") + (min ? "True" : "False") + " _ " + std::to_string(num));
    // The range's own rule: the handles never meet, nor leave the building.
    if (!(min ? paramSave::isFloorRange(num, now_max) : paramSave::isFloorRange(now_min, num))) return;
    int& value = min ? now_min : now_max;
    if (num == value) return;
    value = num;
    picUpd();
}

void pFloorbtn::floorUpdChk() {
    if (now_min == paramSave::FloorMin() && now_max == paramSave::FloorMax()) return;
    // Both ends are stored before the callback, so a listener that reads the store finds the new
    // range.
    paramSave::dSet(paramSave::OTHERD_FLOOR_MIN, now_min);
    paramSave::dSet(paramSave::OTHERD_FLOOR_MAX, now_max);
    if (_act_cb) _act_cb();
}

bool pFloorbtn::touchAct() {
    bool touched = false;
    for (int tno = 0; tno < libTouch::touchCount(); ++tno) {
        // The frame of the touch only grabs a handle; floors change from the next frame on. Where
        // both handles are hit, the top one wins.
        if (libTouch::touchDown(tno)) {
            if (libSprite::chkTouchObj(obj_btnU.get(), tno, false)) {
                btn_tapf = -1;
                paramSE::play(paramSE::PAT::all_okn, 0);
                touched = true;
            } else if (libSprite::chkTouchObj(obj_btnD.get(), tno, false)) {
                btn_tapf = 1;
                paramSE::play(paramSE::PAT::all_okn, 0);
                touched = true;
            }
        } else if (btn_tapf != 0) {
            if (!libTouch::touchOn(tno)) {
                btn_tapf = 0;
                floorUpdChk();
            } else {
                // All zones are tried in rising order, so if the finger lies on several, the last
                // one floorChg accepts stays.
                for (int i = 0; i < int(obj_fltouch.size()); ++i) {
                    if (!libSprite::chkTouchObj(obj_fltouch[i].get(), tno, false)) continue;
                    if (btn_tapf > 0)
                        floorChg(true, i);
                    else
                        floorChg(false, i - 2);
                }
                touched = true;
            }
        }
    }
    if (obj_btnU) libAnim::setBool(*obj_btnU, libAnim::BL_ON, btn_tapf < 0);
    if (obj_btnD) libAnim::setBool(*obj_btnD, libAnim::BL_ON, btn_tapf > 0);
    return touched;
}
