// A tiny program on the engine alone that asks two questions in dialogs, for the
// tests of the dialog in a real window and in the harness: at 0.5 s "Go to webpage?"
// (Yes/No), and once that is answered, the same question in Japanese. Every answer
// is logged as "probe: answer N". Takes the program's usual options.
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/services/Dialog.h"

namespace {

using engine::services::Dialog;

struct Asker : engine::Component {
    void start() override {
        engine::invoke(
            *this,
            [this] {
                ask({"", "Go to webpage?", {"Yes", "No"}, false}, true);
            },
            0.5f);
    }
    void ask(engine::services::DialogRequest request, bool more) {
        const bool shown = Dialog::get().show(request, [this, more](int answer) {
            engine::log::info("probe: answer " + std::to_string(answer));
            if (more) ask({"", "Pimoroシリーズのホームページをみますか？", {"はい", "いいえ"}, false}, false);
        });
        if (!shown) engine::log::warning("probe: the dialog was refused");
    }
};

} // namespace

int main(int argc, char** argv) {
    engine::GameHooks hooks;
    hooks.registerContent = [] {
        engine::World::get().registerScene("Probe",
                                           [] { engine::GameObject::create("asker").addComponent<Asker>(); });
    };
    hooks.firstScene = "Probe";
    engine::AppIdentity identity;
    identity.name = identity.windowTitle = identity.dataFolder = "dialog-probe";
    identity.version = "0";
    return engine::Application::run(argc, argv, identity, hooks);
}
