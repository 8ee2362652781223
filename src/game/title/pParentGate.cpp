/*
 * Asks for a number in words and checks the keypad answer digit by digit. open draws the number
 * and stores the action; touchStep passes new touches to tap, which closes the gate or goes on to
 * digit or confirm. A wrong key ends in fail, which starts the rest, and a full answer in pass.
 * Each ending goes through hide, which drops the action and the number.
 */
#include "game/title/pParentGate.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/libGate.h"
#include "game/audio/paramSE.h"
#include "game/title/NumberWords.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"

namespace {

int digitAt(int number, int i) {
    static constexpr int scale[pParentGate::DIGITS] = {1000, 100, 10, 1};
    // For 4712 and i = 1: 4712 / 100 is 47, and 47 % 10 is 7.
    return number / scale[i] % 10;
}

bool hit(const engine::Ref<engine::GameObject>& obj, int touch) {
    return obj && libSprite::chkTouchObj(obj.get(), touch, false);
}

} // namespace

bool pParentGate::isOpen() const { return gameObject().activeSelf(); }

bool pParentGate::open(std::function<void()> passed) {
    if (isOpen()) return false;
    // failedAt_ starts at -1e9, so the first opening is not held back.
    if (engine::Time::unscaledTime() - failedAt_ < RETRY_SECONDS) {
        engine::log::info("parents' gate: resting after a wrong answer; it stays shut");
        return false;
    }
    // rand gives 0 to 8999, so the number runs from 1000 to 9999, with no leading zero.
    number_ = 1000 + libGame::rand(9000);
    entered_ = 0;
    passed_ = std::move(passed);
    if (text_number) text_number->text = numberWords(number_, gmDat::now_lang_jp);
    for (const auto& slot : text_entry)
        if (slot) slot->text.clear();
    gameObject().setActive(true);
    return true;
}

void pParentGate::touchStep() {
    // A step may close the gate: the fingers after it land on the scene, not on it.
    for (int t = 0; t < libTouch::touchCount() && isOpen(); ++t)
        if (libTouch::touchDown(t)) tap(t);
}

void pParentGate::tap(int touch) {
    if (hit(btn_close, touch)) {
        paramSE::play(paramSE::PAT::all_okn, 0);
        engine::log::info("parents' gate: closed");
        return hide();
    }
    for (int d = 0; d < int(btn_digit.size()); ++d)
        if (hit(btn_digit[d], touch)) return digit(d);
    if (hit(btn_ok, touch)) return confirm();
    if (!hit(obj_board, touch)) {
        engine::log::info("parents' gate: a tap beside it closes it");
        return hide();
    }
}

void pParentGate::digit(int d) {
    libAnim::setTrigger(*btn_digit[d], libAnim::TR_HIT);
    ENGINE_ASSERT(d >= 0 && d < int(btn_digit.size()), "a digit without its key");
    // The count is tested first, so digitAt is not asked for a fifth digit.
    if (entered_ >= DIGITS || d != digitAt(number_, entered_)) return fail();
    if (const auto& slot = text_entry[entered_]) slot->text = std::to_string(d);
    ++entered_;
    paramSE::play(paramSE::PAT::all_pi, 0);
}

void pParentGate::confirm() {
    if (btn_ok) libAnim::setTrigger(*btn_ok, libAnim::TR_HIT);
    // entered_ grows only on a matching digit, so a full count already means the right answer.
    if (entered_ < DIGITS) return fail();
    pass();
}

void pParentGate::fail() {
    paramSE::play(paramSE::PAT::all_okn, 0);
    engine::log::info("parents' gate: a wrong answer; the gate rests");
    failedAt_ = engine::Time::unscaledTime();
    hide();
}

void pParentGate::pass() {
    paramSE::play(paramSE::PAT::all_oky, 0);
    engine::log::info("parents' gate: passed");
    // hide empties passed_, so the action is moved out first; it then runs with the gate shut and
    // may open it again.
    std::function<void()> then = std::move(passed_);
    hide();
    libGate::grant();
    if (then) then();
}

void pParentGate::close() {
    if (isOpen()) hide();
}

void pParentGate::hide() {
    passed_ = nullptr;
    number_ = 0;
    gameObject().setActive(false);
}
