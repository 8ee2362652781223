/*
 * Assembles the elevator scene under one canvas and hands its parts to a ManagerElevator on a
 * separate object with no parent. The car comes first because the camera view is built on one of
 * its backgrounds. Later canvas children draw over earlier ones, so the order of the build calls
 * matters.
 */
#include "content/ElevatorScene.h"

#include "content/CameraView.h"
#include "content/Car.h"
#include "content/CarPieces.h"
#include "content/Effects.h"
#include "content/OptionButton.h"
#include "content/OptionsPanel.h"
#include "content/SceneCanvas.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/ManagerOption.h"
#include "game/elevator/pCamera.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"

namespace content {
namespace {

constexpr engine::Color kCarWall{0.93f, 0.89f, 0.80f, 1};

// Keeps the CAMERA_BG index below within the array; whether that slot is filled is tested at run
// time.
static_assert(std::tuple_size_v<decltype(Car::pBg)> > paramValue::CAMERA_BG,
              "the car needs a background in the camera's slot, after the sceneries");

// Keeps order and empty entries, so index i means the same part in the array and the list.
template <class T, std::size_t N>
std::vector<engine::Ref<T>> listOf(const std::array<engine::Ref<T>, N>& parts) {
    return {parts.begin(), parts.end()};
}

} // namespace

void buildElevator() {
    using engine::GameObject;
    GameObject& canvas = makeSceneCanvas("Canvas", kCarWall);
    // The controller's start shows the chosen designs; the car is built with all of them.
    const Car car = buildCar(canvas);
    auto& manager = GameObject::create("ManagerElevator").addComponent<ManagerElevator>();
    manager._this_canvas = canvas;
    manager._pBg = listOf(car.pBg);
    manager._pDoor = listOf(car.pDoor);
    manager._pDisplay = listOf(car.pDisplay);
    manager._pBtn = listOf(car.pBtn);
    manager._pOpen = listOf(car.pOpen);
    // With an empty slot no camera view is built and _pCamera is left unassigned.
    if (car.pBg[paramValue::CAMERA_BG])
        manager._pCamera = buildCameraView(car.pBg[paramValue::CAMERA_BG]->gameObject());

    manager._pItemEfc = buildItemEffect(car::holder(canvas, "illust", {0, 0}));
    const OptionButton option = buildOptionButton(canvas);
    manager._btn_option = option.button;
    manager._img_setting_waku = option.ring;
    ManagerOption& panel = buildOptionsPanel(canvas);
    // The two managers refer to each other, so this link waits until both exist.
    panel._mng_Elevator = manager;
    manager._mngOption = panel;
    // Last, so that sparkles show over everything, the open panel too.
    manager._pTouchEfc = buildTouchEffect(car::holder(canvas, "sparkle", {0, 0}));
}

} // namespace content
