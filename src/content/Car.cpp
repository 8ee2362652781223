#include "content/Car.h"

#include <vector>

#include "content/CarBuild.h"
#include "content/CarLayout.h"
#include "engine/ui/RectMask.h"
#include "game/title/ManagerTitle.h"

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

void showSavedCar(const Car& car) {
    auto list = [](const auto& parts) { return std::vector(parts.begin(), parts.end()); };
    ManagerTitle::showSavedCar(list(car.pBg), list(car.pDoor), list(car.pDisplay), list(car.pBtn),
                               list(car.pOpen));
}

} // namespace content
