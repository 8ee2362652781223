// An illustration's flight: in from 800 units away to the tap with a sine-in move
// while it grows, a rest in which the voice names it, and out to the opposite side
// with a sine-out move while it shrinks; then it is gone. The template's animator
// adds one of its variants (i_Pattern) on a child, so the moves here stay in charge
// of where the picture is and how large.
#include "game/elevator/pItemEffect.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RefRemap.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/libSound.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/CPoint.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"
#include "game/toolkit/paramValue.h"

using engine::GameObject;
using Item = paramValue::O_ITEM;

namespace {

// Per picture set, in O_ITEM order: its pictures, its voices and the number of the
// voice of its first picture (digits are named by the digit itself).
struct SetVoice {
    std::vector<engine::ui::SpritePtr> pItemEffect::*pictures;
    std::string pItemEffect::*prefix;
    int firstClip;
};
const SetVoice kSets[] = {
    {&pItemEffect::sprItem_fruits, &pItemEffect::V_FRUITS, 1},
    {&pItemEffect::sprItem_vegi, &pItemEffect::V_VEGI, 1},
    {&pItemEffect::sprItem_hiragana, &pItemEffect::V_HIRA, 1},
    {&pItemEffect::sprItem_alphab, &pItemEffect::V_ALPHA, 1},
    {&pItemEffect::sprItem_number, &pItemEffect::V_NUMBER, 0},
};
static_assert(Item::number == 4 && std::size(kSets) == Item::number + 1);

// The sets by design; "non" has no pictures and its callers leave before asking.
const SetVoice& setOf(int set) {
    return kSets[set >= Item::fruits && set < Item::number ? set : Item::number];
}

} // namespace

void pItemEffect::loopAct() {
    if (paramSave::designOf(paramSave::OTHERD_OPT_ITEM) == Item::non) return;
    for (int tno = 0; tno < libTouch::touchCount(); ++tno)
        if (libTouch::touchDown(tno)) efcPush(libTouch::GetPositionU(tno));
}

const std::vector<engine::ui::SpritePtr>& pItemEffect::pictures(int set) const {
    return this->*setOf(set).pictures;
}

void pItemEffect::efcPush(engine::Vec3 pos) {
    if (crowd_.crowded(pos)) return;
    // The set is the one of the tap: its voice must name the picture shown, also
    // when a parent switches sets while this one is under way.
    fly(pos, paramSave::designOf(paramSave::OTHERD_OPT_ITEM), -1);
}

void pItemEffect::efcPushLetter(engine::Vec3 pos, int letter) {
    if (letter < 0) {
        engine::log::error("pItemEffect: no letter " + std::to_string(letter) + "; no illustration flies");
        return;
    }
    fly(pos, Item::alphab, letter);
}

void pItemEffect::fly(engine::Vec3 pos, int set, int itemno) {
    if (!_prefabIllust || !_efc_item_trans) {
        engine::log::error(std::string("pItemEffect: no illustration ") +
                           (_prefabIllust ? "parent" : "template") + "; no illustration flies");
        return;
    }
    const auto& pics = pictures(set);
    if (pics.empty()) {
        engine::log::error("pItemEffect: picture set " + std::to_string(set) +
                           " is empty; no illustration flies");
        return;
    }

    GameObject* item = libSprite::duplicatePrefab(_prefabIllust.get(), "t_item", pos, _efc_item_trans.get());
    if (!item) return;
    // The template waits hidden; the animator takes parameters only once it plays.
    item->setActive(true);
    libAnim::setInt(*item, IN_PATTERN, libGame::rand(PATTERN_NUM) + 1);

    if (itemno < 0) itemno = libGame::rand(static_cast<int>(pics.size()));
    GameObject* illust = libSprite::searchObj(ILLUST_NAME, item, true);
    if (!illust || itemno >= int(pics.size()) || !pics[itemno]) {
        engine::log::error(
            std::string("pItemEffect: ") +
            (illust ? "picture " + std::to_string(itemno) + " of set " + std::to_string(set) + " is missing"
                    : std::string("the template has no \"") + ILLUST_NAME + "\"") +
            "; no illustration flies");
        engine::destroy(*item);
        return;
    }
    libSprite::chgImage(illust, pics[itemno]);
    crowd_.landed(pos);

    const int r = libGame::rand(360);
    const CPoint from = libGame::anglePos(CPoint(pos), r, FLY_LEN);
    const CPoint to = libGame::anglePos(CPoint(pos), (r + 180) % 360, FLY_LEN);
    libSprite::chgPos(item, from);
    libSprite::chgScale(item, {0, 0, item->transform().localScale.z});

    const float z = item->transform().localPosition.z;
    using engine::tween::Ease;
    namespace tw = engine::tween;
    const engine::Ref<pItemEffect> self(this);
    const engine::Ref<GameObject> made(item);
    tw::Sequence()
        .append(tw::moveLocal(*item, {pos.x, pos.y, z}, T_ARRIVE).setEase(Ease::InSine))
        .join(tw::scaleLocal(*item, {1, 1, 1}, T_ARRIVE))
        .appendInterval(T_VOICE - T_ARRIVE)
        .appendCallback([self, set, itemno] {
            if (self) self->sayName(set, itemno);
        })
        .appendInterval(T_LEAVE - T_VOICE)
        .append(tw::moveLocal(*item, {to.x, to.y, z}, T_END - T_LEAVE).setEase(Ease::OutSine))
        .join(tw::scaleLocal(*item, {0, 0, 0}, T_END - T_LEAVE))
        .appendCallback([made] {
            if (made) engine::destroy(*made);
        });
}

void pItemEffect::playVoice(int itemno) { sayName(paramSave::designOf(paramSave::OTHERD_OPT_ITEM), itemno); }

void pItemEffect::sayName(int set, int itemno) {
    if (!gmDat::now_lang_jp || set == Item::non) return;
    const SetVoice& s = setOf(set);
    const std::string clip = this->*s.prefix + libGame::AddZeroNum(itemno + s.firstClip, 2);
    if (libSound* sound = libSound::Instance()) sound->PlayVoice(clip, 0);
}

void pItemEffect::remapRefs(const engine::RefRemap& remap) {
    remap(_prefabIllust);
    remap(_efc_item_trans);
}
