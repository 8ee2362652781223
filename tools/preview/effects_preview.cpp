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
#include <string>
#include <vector>

#include "PreviewKit.h"
#include "content/Car.h"
#include "content/Effects.h"
#include "content/SceneCanvas.h"
#include "engine/app/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libSprite.h"

namespace {

using engine::GameObject;
using preview::kDt;
using preview::usage;

struct Shot {
    std::string out;
    int sparkle = -1, set = -1, pattern = 0;
    float at = -1;
    unsigned seed = 7;
};

Shot parse(int argc, char** argv) {
    Shot shot;
    shot.out = preview::parseCommandLine("effects-preview", argc, argv, [&shot](preview::Option& o) {
        const std::string& a = o.name();
        if (a == "--sparkle")
            shot.sparkle = int(o.number());
        else if (a == "--illust")
            shot.set = int(o.number());
        else if (a == "--pattern")
            shot.pattern = int(o.number());
        else if (a == "--at")
            shot.at = o.number();
        else if (a == "--seed")
            shot.seed = unsigned(o.number());
        else
            return false;
        return true;
    });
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
    preview::start();
    engine::random::seed(shot.seed);

    // The car as the elevator scene shows it, with the effects over it.
    engine::World::get().registerScene("EffectsPreview", [] {
        GameObject& canvas = content::makeSceneCanvas("Canvas", {0.93f, 0.89f, 0.80f, 1});
        content::showSavedCar(content::buildCar(canvas));
        content::buildItemEffect(canvas);
        content::buildTouchEffect(canvas);
    });
    engine::World::get().loadScene("EffectsPreview");
    preview::frames(2 * kDt);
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
    return preview::finish(shot.out);
}
