/*
 * Cycles one option through its patterns, one step per press. touchChk only starts the hit
 * animation; stepAfterPress runs when that ends, so the option changes after the press is seen.
 * chgBtn alone alters now_select after init, and it stores nothing itself.
 */
#include "game/elevator/pPausebtn.h"

#include <string>

#include "engine/core/Log.h"
#include "game/settings/paramDat.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"

void pPausebtn::init(int _d, std::function<void(int)> act_cb) {
    now_opt = _d;
    now_select = paramDat::optD_get(_d);
    sele_max = paramDat::optbtnPatMax(_d);
    _act_cb = std::move(act_cb);
    chgBtn(0);
}

// With add = 0 it just redraws, which init uses to bring a stored pattern into range. With three
// patterns, a step from 2 gives 3 and so shows 0.
int pPausebtn::chgBtn(int add) {
    int n = now_select + add;
    // A negative value can only come from a damaged store; it wraps like one too large.
    if (n >= sele_max || n < 0) n = 0;
    now_select = n;
    const bool hasSprite = n < int(img_btnset.size()) && img_btnset[n];
    if (hasSprite) libSprite::chgImage(_chg_obj.get(), img_btnset[n]);
    for (int k = 0; k < int(obj_patset.size()); ++k)
        if (engine::GameObject* pic = obj_patset[k].get()) pic->setActive(k == n);
    // A pattern may be drawn by a sprite or by an object of obj_patset; the error is for one that
    // has neither.
    if (!hasSprite && n >= int(obj_patset.size()))
        engine::log::error("pPausebtn: " + gameObject().name() + " has no picture for pattern " +
                           std::to_string(n) + "; the picture stays as it was");
    return n;
}

bool pPausebtn::touchChk(int tno) {
    const bool hit = libSprite::chkTouchObj(&gameObject(), tno, false);
    if (hit) {
        engine::Ref<pPausebtn> self(this);
        libGame::endAnimAction(gameObject(), libAnim::TR_HIT, libAnim::TAG_WAIT, [self] {
            if (self) self->stepAfterPress();
        });
    }
    return hit;
}

void pPausebtn::stepAfterPress() {
    const int n = chgBtn(1);
    paramDat::optD_set(now_opt, n);
    if (_act_cb) _act_cb(n);
}
