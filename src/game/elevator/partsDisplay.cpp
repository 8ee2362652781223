#include "game/elevator/partsDisplay.h"

#include <string>

#include "engine/core/Log.h"
#include "game/toolkit/libObj.h"

void partsDisplay::picFloor(int num) { picMove(num, paramValue::EV_MOVE::stop); }

void partsDisplay::picMove(int num, int mov) {
    // The indexes come from the controller's own state; one outside the tables is
    // a fault upstream, and showing nothing new beats reading past them.
    if (num < 0 || num >= paramValue::FLOOR::max || mov < 0 || mov >= int(sprArrow.size())) {
        engine::log::error("partsDisplay.picMove: no floor " + std::to_string(num) + " or direction " +
                           std::to_string(mov));
        return;
    }
    libObj::chgImage(number.get(), sprNumber[num]);
    libObj::chgImage(arrow.get(), sprArrow[mov]);
}

void partsDisplay::remapRefs(const engine::RefRemap& remap) {
    remap(number);
    remap(arrow);
}
