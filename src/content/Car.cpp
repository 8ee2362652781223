#include "content/Car.h"

#include <string>

#include "content/CarBuild.h"
#include "content/CarLayout.h"
#include "engine/core/Log.h"
#include "engine/ui/RectMask.h"
#include "game/settings/paramSave.h"

namespace content {

using engine::GameObject;

Car buildCar(GameObject& canvas) {
    Car car;
    GameObject& root = car::holder(canvas, "car", {0, 0});
    car.root = root;
    // The sceneries are far larger than the opening and the walls only cover
    // them: wherever two pieces of wall or door miss each other by a pixel (on
    // screens whose canvas scale is not whole), the scenery would show through.
    GameObject& view = car::holder(root, "view", car::kOpening);
    view.transform().size = car::kOpeningSize;
    view.addComponent<engine::ui::RectMask>();
    for (int d = 0; d < car::kDesigns; ++d)
        car.pBg[d] = car::buildBackground(view, d);
    for (int d = 0; d < car::kDesigns; ++d)
        car.pDoor[d] = car::buildDoor(root, d);
    for (int d = 0; d < car::kDesigns; ++d)
        car.pDisplay[d] = car::buildDisplay(root, d);
    // The faces of the open and close buttons belong to the panel, their
    // pictograms to the open/close artwork, drawn over them.
    for (int d = 0; d < car::kDesigns; ++d)
        car.pBtn[d] = car::buildPanel(root, d);
    for (int d = 0; d < car::kDesigns; ++d)
        car.pOpen[d] = car::buildOpenClose(root, d);
    return car;
}

namespace {

// Only a damaged store holds a design outside 0 … count - 1; the first design
// stands in for it rather than nothing at all.
int design(const char* what, int value, int count) {
    if (value >= 0 && value < count) return value;
    engine::log::error(std::string("car: no ") + what + " design " + std::to_string(value) +
                       ", showing the first");
    return 0;
}

GameObject* objectOf(GameObject* obj) { return obj; }
GameObject* objectOf(engine::Component* part) { return part ? &part->gameObject() : nullptr; }

template <class T> void showOnly(const std::array<engine::Ref<T>, car::kDesigns>& parts, int chosen) {
    for (int d = 0; d < car::kDesigns; ++d)
        if (GameObject* obj = objectOf(parts[d].get())) obj->setActive(d == chosen);
}

// The ground floor when the range reaches from below or at it into the building,
// else the lowest floor.
int startFloor() {
    using F = paramValue::FLOOR;
    const int min = paramSave::FloorMin(), max = paramSave::FloorMax();
    return min <= F::N1 && max > F::B1 ? int(F::N1) : min;
}

} // namespace

void showSavedCar(const Car& car) {
    for (const auto& panel : car.pBtn)
        if (panel) panel->init();
    const int btn = design("panel", paramSave::OptBtn(), paramValue::O_EV_BTN::max);
    // The title shows a drawn scenery even when the camera mode was on.
    showOnly(car.pBg, design("background", paramSave::OptBg(), paramValue::O_BG::max));
    showOnly(car.pDoor, design("door", paramSave::OptDoor(), paramValue::O_EV_DOOR::max));
    showOnly(car.pDisplay, btn);
    showOnly(car.pBtn, btn);
    showOnly(car.pOpen, design("open/close", paramSave::OptOpen(), paramValue::O_EV_OC::max));
    if (car.pDisplay[btn]) car.pDisplay[btn]->picFloor(startFloor());
    if (car.pBtn[btn])
        car.pBtn[btn]->floorSet(paramSave::OptBSort(), paramSave::FloorMin(), paramSave::FloorMax());
}

} // namespace content
