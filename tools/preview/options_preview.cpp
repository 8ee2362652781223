// Renders the parents' options panel open over the car, as the elevator shows it
// after the long press: the scene's canvas with the car in the saved designs, the
// panel built by the content and opened through ManagerOption. Until the toy's own
// elevator scene can be scripted to the open panel, this is how its picture is made.
//
//   options-preview OUT.png [--lang jp|en] [--set SLOT=VALUE]... [--hold up|down]
//                   [--idle SECONDS]
//
// --hold puts a finger on a floor handle (it lights up); --idle lets the ring fill
// for that many seconds without a touch.
#include <string>
#include <vector>

#include "PreviewKit.h"
#include "content/Car.h"
#include "content/OptionsPanel.h"
#include "content/SceneCanvas.h"
#include "engine/app/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Collider.h"
#include "game/elevator/ManagerOption.h"
#include "game/toolkit/gmDat.h"

namespace {

using preview::frames;
using preview::kDt;
using preview::usage;

struct Shot {
    std::string out;
    bool japanese = false;
    std::vector<preview::Slot> slots;
    std::string hold;
    float idle = 0.3f;
};

Shot parse(int argc, char** argv) {
    Shot shot;
    shot.out = preview::parseCommandLine("options-preview", argc, argv, [&shot](preview::Option& o) {
        const std::string& a = o.name();
        if (a == "--lang") {
            const std::string& v = o.value();
            if (v != "jp" && v != "en") usage("--lang wants jp or en");
            shot.japanese = v == "jp";
        } else if (a == "--set") {
            shot.slots.push_back(o.slot());
        } else if (a == "--hold") {
            shot.hold = o.value();
            if (shot.hold != "up" && shot.hold != "down") usage("--hold wants up or down");
        } else if (a == "--idle") {
            shot.idle = o.number();
        } else {
            return false;
        }
        return true;
    });
    return shot;
}

engine::ui::BoxCollider2D* colliderOf(const char* name) {
    engine::GameObject* obj = engine::World::get().findByName(name);
    auto* box = obj ? obj->getComponent<engine::ui::BoxCollider2D>() : nullptr;
    if (!box) usage(std::string("the panel shows no ") + name);
    return box;
}

} // namespace

int main(int argc, char** argv) {
    const Shot shot = parse(argc, argv);
    preview::start();
    gmDat::now_lang_jp = shot.japanese;
    preview::setSlots(shot.slots);

    ManagerOption* panel = nullptr;
    engine::World::get().registerScene("OptionsPreview", [&panel] {
        engine::GameObject& canvas = content::makeSceneCanvas("Canvas", {0.93f, 0.89f, 0.80f, 1});
        content::showSavedCar(content::buildCar(canvas));
        panel = &content::buildOptionsPanel(canvas);
    });
    engine::World::get().loadScene("OptionsPreview");
    frames(2 * kDt);
    if (!panel) usage("the scene did not build");
    panel->optInit();
    panel->optOn();
    frames(kDt);
    if (!shot.hold.empty()) {
        const engine::Rect r = colliderOf(shot.hold == "up" ? "obj_btnU" : "obj_btnD")->worldRect();
        const engine::Vec2 world{r.x + r.w / 2, r.y + r.h / 2};
        engine::Input::fingerDown(0, engine::ui::Camera::worldToScreen(world));
        // The harness's frames do not read input; feed this one by hand.
        engine::Input::beginFrame();
        frames(kDt);
        engine::Input::beginFrame();
    }
    frames(shot.idle);
    return preview::finish(shot.out);
}
