// A stand-in until the game's own entry point exists: one empty scene behind the
// real launch path, so that the window and the headless harness run end to end.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

int main(int argc, char** argv) {
    engine::GameHooks hooks;
    hooks.registerContent = [] {
        engine::World::get().registerScene("SceneEmpty", [] {
            auto& canvas = engine::GameObject::create("Canvas");
            canvas.addComponent<engine::ui::Canvas>();
            canvas.addComponent<engine::ui::CanvasScaler>().referenceResolution = {960, 640};
        });
    };
    // The game's resolution rule: the shorter side of the landscape screen becomes 640.
    hooks.launch = [] {
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        const float s = h / w < 1.5f ? 640 / h : 960 / w;
        engine::Screen::setResolution(int(s * w), int(s * h), true, 60);
    };
    hooks.firstScene = "SceneEmpty";
    return engine::Application::run(argc, argv, hooks);
}
