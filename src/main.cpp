// The toy's entry point: the engine's application runs the launch sequence once,
// then the splash scene. The toy's names and folders are given to the engine here;
// the installed layout (cmake/install.cmake) and the package use the same ones.
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/services/Camera.h"
#include "engine/services/SystemLanguage.h"
#include "game/launch/gmInvariants.h"
#include "game/launch/libInit.h"
#include "game/settings/paramDat.h"
#include "game/settings/slotSettings.h"

namespace {
engine::AppIdentity toyIdentity() {
    engine::AppIdentity id;
    id.name = "elevator-toy";
    id.version = ELEVATOR_VERSION;
    id.organisation = "studio";
    id.dataFolder = "elevator-toy";
    // One name wherever a person reads it, as the desktop entry and the package
    // spell it (packaging/studio.elevatortoy.ElevatorToy.desktop).
    id.windowTitle = "Elevator Toy";
    id.windowTitles = {{"ja", "エレベーターあそび"}};
    id.windowClass = "studio.elevatortoy.ElevatorToy";
    id.assetsEnvVar = "ELEVATOR_TOY_ASSETS";
    id.shareFolder = "elevator-toy";
    return id;
}
} // namespace

int main(int argc, char** argv) {
    engine::GameHooks hooks;
    hooks.registerContent = content::registerAll;
    hooks.launch = [] {
        engine::services::setLanguageOverride(engine::Application::options().lang);
        libInit::LoadManagerScene();
        // For an elevator entered directly, as the title's camera button would leave it:
        // the mode on and the cameras counted. The title clears the mode at its start.
        paramDat::mode_camera = engine::Application::options().cameraMode == "on";
        if (paramDat::mode_camera)
            paramDat::cameraNum_Set(int(engine::services::Camera::get().deviceCount()));
    };
    hooks.firstScene = "SceneSplash";
    hooks.setSlot = slotSettings::set;
    hooks.slotsSet = slotSettings::finish;
    hooks.checkInvariants = gmInvariants::check;
    return engine::Application::run(argc, argv, toyIdentity(), hooks);
}
