/*
 * Turns one template into ten hidden floor buttons, then shows and places those of a chosen range.
 * init() has to run before floorSet(), which skips floors that have no button yet. Both index
 * numObj by FLOOR.
 */
#include "game/elevator/partsButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/toolkit/libObj.h"

namespace {

using F = paramValue::FLOOR;

// Same order as FLOOR, because buttonName() indexes it with the floor.
constexpr const char* kFloorName[F::max] = {"B2", "B1", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "R"};

} // namespace

void partsButton::init() {
    if (!number) {
        engine::log::error("partsButton.init: " + gameObject().name() + " has no button template");
        return;
    }
    // The template carries the collider, so every copy has one of its own.
    libObj::setCollider(open.get());
    libObj::setCollider(close.get());
    libObj::setCollider(number.get());
    for (int floor = F::B2; floor < F::max; ++floor) {
        // The label is changed on the template before each copy, so every button is made with its
        // own floor's label.
        libObj::chgImage(Cnumber.get(), sprNumber[floor]);
        engine::GameObject* button =
            libObj::duplicatePrefab(number.get(), buttonName(floor), {0, 0, 0}, &gameObject());
        button->setActive(false);
        numObj[floor] = button;
    }
    engine::destroy(*number);
    // The template lingers until the end of the frame; forgetting it now keeps a
    // second init() from copying it again.
    number.reset();
    Cnumber.reset();
}

std::string partsButton::buttonName(int floor) {
    return floor >= 0 && floor < F::max ? std::string("num") + kFloorName[floor] : std::string();
}

// Up to five buttons keep their rank as slot. In TATE order a longer range gives the lower ranks
// the even slots and the rest the odd ones: with seven buttons (diff 6) rows is 4, so d 3 gets
// slot 6 and d 4 gets 8 - 7 = 1.
int partsButton::slotOf(int _sort, int diff, int d) {
    if (_sort != paramValue::O_EV_SORT::TATE || diff <= 4) return d;
    const int rows = (diff % 2 == 0 ? 1 : 0) + (diff + 1) / 2;
    return 2 * d + (d / rows) * (1 - 2 * rows);
}

void partsButton::floorSet(int _sort, int min, int max) {
    // Everything is hidden first, so a refused range leaves no floor button showing.
    for (auto& button : numObj)
        if (button) button->setActive(false);
    if (min < F::B2 || max >= F::max || min > max) {
        engine::log::error("partsButton.floorSet: no floor range " + std::to_string(min) + " to " +
                           std::to_string(max));
        return;
    }
    const int diff = max - min;
    for (int d = 0; d <= diff; ++d) {
        engine::GameObject* button = numObj[min + d].get();
        if (!button) continue;
        button->setActive(true);
        button->transform().localPosition = paramValue::evNumberButton_Pos[diff][slotOf(_sort, diff, d)];
    }
}

void partsButton::remapRefs(const engine::RefRemap& remap) {
    remap(number);
    remap(Cnumber);
    remap(open);
    remap(close);
    for (auto& button : numObj)
        remap(button);
}
