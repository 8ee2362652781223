#include "content/Scenes.h"

#include "content/ElevatorScene.h"
#include "content/SceneCanvas.h"
#include "content/SplashCard.h"
#include "content/TitleScene.h"
#include "engine/app/LateAssets.h"
#include "engine/core/World.h"
#include "game/frame/ManagerSplash.h"

namespace content {
namespace {

constexpr engine::Color kSky{0.56f, 0.82f, 0.96f, 1};

void buildSplash() {
    engine::GameObject& canvas = makeSceneCanvas("Canvas", kSky);
    auto& manager = engine::GameObject::create("ManagerSplash").addComponent<ManagerSplash>();
    manager.obj_box = &makeSplashCard(canvas);
}

} // namespace

void registerScenes() {
    auto& world = engine::World::get();
    world.registerScene("SceneSplash", buildSplash);
    world.registerScene("SceneTitle", buildTitle);
    world.registerScene("SceneElevator", buildElevator);
    // The browser build starts with what the splash shows: the title waits behind the
    // cover for its pictures, the elevator for everything (app/LateAssets.h).
    engine::lateAssets::holdScenes({{"SceneSplash", ""}, {"SceneTitle", "title"}});
}

} // namespace content
