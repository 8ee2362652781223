#include "content/Scenes.h"

#include "content/Car.h"
#include "content/ElevatorScene.h"
#include "content/SceneCanvas.h"
#include "content/SplashCard.h"
#include "engine/core/World.h"
#include "game/frame/ManagerSplash.h"
#include "game/title/ManagerTitle.h"

namespace content {
namespace {

constexpr engine::Color kSky{0.56f, 0.82f, 0.96f, 1};
constexpr engine::Color kCream{1.0f, 0.96f, 0.86f, 1};

void buildSplash() {
    engine::GameObject& canvas = makeSceneCanvas("Canvas", kSky);
    auto& manager = engine::GameObject::create("ManagerSplash").addComponent<ManagerSplash>();
    manager.obj_box = &makeSplashCard(canvas);
}

void buildTitle() {
    showSavedCar(buildCar(makeSceneCanvas("Canvas", kCream)));
    engine::GameObject::create("ManagerTitle").addComponent<ManagerTitle>();
}

} // namespace

void registerScenes() {
    auto& world = engine::World::get();
    world.registerScene("SceneSplash", buildSplash);
    world.registerScene("SceneTitle", buildTitle);
    world.registerScene("SceneElevator", buildElevator);
}

} // namespace content
