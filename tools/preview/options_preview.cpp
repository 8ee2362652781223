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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Car.h"
#include "content/Content.h"
#include "content/OptionsPanel.h"
#include "content/SceneCanvas.h"
#include "engine/app/Input.h"
#include "engine/app/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Collider.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screenshot.h"
#include "game/frame/gmDat.h"
#include "game/frame/libInit.h"
#include "game/settings/ManagerOption.h"
#include "game/settings/paramSave.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Shot {
    std::string out;
    bool japanese = false;
    std::vector<std::pair<int, int>> slots;
    std::string hold;
    float idle = 0.3f;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "options-preview: %s\n", why.c_str());
    std::exit(2);
}

Shot parse(int argc, char** argv) {
    Shot shot;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) usage(a + " needs a value");
            return args[++i];
        };
        if (a == "--lang") {
            const std::string& v = value();
            if (v != "jp" && v != "en") usage("--lang wants jp or en");
            shot.japanese = v == "jp";
        } else if (a == "--set") {
            const std::string& v = value();
            const auto eq = v.find('=');
            if (eq == std::string::npos) usage("--set wants SLOT=VALUE");
            shot.slots.push_back({std::atoi(v.substr(0, eq).c_str()), std::atoi(v.substr(eq + 1).c_str())});
        } else if (a == "--hold") {
            shot.hold = value();
            if (shot.hold != "up" && shot.hold != "down") usage("--hold wants up or down");
        } else if (a == "--idle") {
            shot.idle = std::strtof(value().c_str(), nullptr);
        } else if (shot.out.empty() && a.rfind("--", 0) != 0) {
            shot.out = a;
        } else {
            usage("unknown argument " + a);
        }
    }
    if (shot.out.empty()) usage("no output file");
    return shot;
}

void frames(float seconds) {
    for (float t = 0; t < seconds; t += kDt)
        engine::World::get().frame(kDt);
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
    const auto data = std::filesystem::temp_directory_path() / "options-preview";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Prefs::get().open(data.string());
    engine::Screen::setSize(1136, 640);
    content::registerAll();
    libInit::LoadManagerScene();
    gmDat::now_lang_jp = shot.japanese;
    for (auto [slot, value] : shot.slots)
        paramSave::dSet(static_cast<paramSave::DAT>(slot), value);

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

    engine::ui::DrawList list;
    engine::ui::buildDrawList(list);
    const bool ok =
        engine::ui::saveScreenshot(list, engine::Screen::width(), engine::Screen::height(), shot.out);
    std::filesystem::remove_all(data);
    return ok ? 0 : 1;
}
