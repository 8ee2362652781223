// Renders the touch effects as a child sees them: taps on the car of the elevator
// scene, a sparkle of one style at each (started a little apart, so one picture
// shows the show at several moments), or illustrations in flight. The effects are
// built and driven as the elevator's controller drives them: touches into the
// input, then loopAct of both effects, then the frame.
//
//   effects-preview OUT.png --sparkle STYLE     style 0 … 4, taps 0.12 s apart
//   effects-preview OUT.png --illust SET [--pattern P]
//                                               set 0 … 4 (O_ITEM), variant 1 … 4
//                                               (random without), taps 0.15 s apart
//   [--at SECONDS] the picture's moment after the first tap  [--seed N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Car.h"
#include "content/Content.h"
#include "content/Effects.h"
#include "content/SceneCanvas.h"
#include "engine/app/Input.h"
#include "engine/app/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screenshot.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/frame/libInit.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libSprite.h"

namespace {

using engine::GameObject;
constexpr float kDt = 1.0f / 60;

struct Shot {
    std::string out;
    int sparkle = -1, set = -1, pattern = 0;
    float at = -1;
    unsigned seed = 7;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "effects-preview: %s\n", why.c_str());
    std::exit(2);
}

Shot parse(int argc, char** argv) {
    Shot shot;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto number = [&]() {
            if (i + 1 >= args.size()) usage(a + " needs a value");
            return std::strtof(args[++i].c_str(), nullptr);
        };
        if (a == "--sparkle")
            shot.sparkle = int(number());
        else if (a == "--illust")
            shot.set = int(number());
        else if (a == "--pattern")
            shot.pattern = int(number());
        else if (a == "--at")
            shot.at = number();
        else if (a == "--seed")
            shot.seed = unsigned(number());
        else if (shot.out.empty() && a.rfind("--", 0) != 0)
            shot.out = a;
        else
            usage("unknown argument " + a);
    }
    if (shot.out.empty()) usage("no output file");
    if ((shot.sparkle < 0) == (shot.set < 0)) usage("say --sparkle STYLE or --illust SET");
    return shot;
}

struct Tap {
    float t;
    engine::Vec2 screen; // pixels, origin bottom-left
};

} // namespace

int main(int argc, char** argv) {
    const Shot shot = parse(argc, argv);
    const auto data = std::filesystem::temp_directory_path() / "effects-preview";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Prefs::get().open(data.string());
    engine::Screen::setSize(1136, 640);
    content::registerAll();
    libInit::LoadManagerScene();
    engine::random::seed(shot.seed);

    // The car as the elevator scene shows it, with the effects over it.
    engine::World::get().registerScene("EffectsPreview", [] {
        GameObject& canvas = content::makeSceneCanvas("Canvas", {0.93f, 0.89f, 0.80f, 1});
        content::showSavedCar(content::buildCar(canvas));
        content::buildItemEffect(canvas);
        content::buildTouchEffect(canvas);
    });
    engine::World::get().loadScene("EffectsPreview");
    for (int i = 0; i < 2; ++i)
        engine::World::get().frame(kDt);
    auto* touch = engine::World::get().findObjectOfType<pTouchEffect>();
    auto* item = engine::World::get().findObjectOfType<pItemEffect>();
    if (!touch || !item) usage("the effects were not built");

    std::vector<Tap> taps;
    float at = shot.at;
    if (shot.sparkle >= 0) {
        paramSave::dSet(paramSave::OTHERD_OPT_EFC, shot.sparkle);
        paramSave::dSet(paramSave::OTHERD_OPT_ITEM, 5); // none: the sparkles alone
        for (int i = 0; i < 4; ++i)
            taps.push_back({0.12f * float(i), {250.0f + 210 * float(i), 330.0f + 40 * float(i % 2)}});
        if (at < 0) at = 0.42f;
    } else {
        paramSave::dSet(paramSave::OTHERD_OPT_ITEM, shot.set);
        paramSave::dSet(paramSave::OTHERD_OPT_EFC, 2);
        const engine::Vec2 where[] = {{180, 420}, {420, 240}, {700, 430}, {950, 250}};
        for (int i = 0; i < 4; ++i)
            taps.push_back({0.15f * float(i), where[i]});
        if (at < 0) at = 0.9f;
    }

    float t = 0;
    std::size_t next = 0;
    std::vector<int> down;
    while (t < at - kDt / 2) {
        for (int f : down)
            engine::Input::fingerUp(f, {});
        down.clear();
        for (; next < taps.size() && taps[next].t <= t + kDt / 2; ++next) {
            engine::Input::fingerDown(int(next), taps[next].screen);
            down.push_back(int(next));
        }
        engine::Input::beginFrame();
        touch->loopAct();
        item->loopAct();
        if (shot.pattern > 0)
            for (GameObject* o : libSprite::treeList(item->gameObject(), false))
                if (o->name() == "t_item") libAnim::setInt(*o, pItemEffect::IN_PATTERN, shot.pattern);
        engine::World::get().frame(kDt);
        t += kDt;
    }

    engine::ui::DrawList list;
    engine::ui::buildDrawList(list);
    const bool ok =
        engine::ui::saveScreenshot(list, engine::Screen::width(), engine::Screen::height(), shot.out);
    std::filesystem::remove_all(data);
    return ok ? 0 : 1;
}
