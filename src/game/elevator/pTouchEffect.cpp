// The sparkle under every new finger. The template of the current style is read at
// every tap, so a style chosen in the options shows with the next tap.
#include "game/elevator/pTouchEffect.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RefRemap.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/paramSE.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"

namespace {
/// How long a sparkle stays before it is removed (real time); the templates end
/// their visible animation well before.
constexpr float kLifeSeconds = 3.0f;
/// The longest show of the sparkle templates, and a little over.
constexpr double kShowSeconds = 1.2;
} // namespace

bool pTouchEffect::roomFor(bool crowded) {
    const double now = engine::Time::unscaledTime();
    std::erase_if(showing_, [now](const Showing& s) { return !s.sparkle || now - s.since >= kShowSeconds; });
    if (int(showing_.size()) < MOST_SHOWING) return true;
    if (crowded) return false;
    engine::destroy(*showing_.front().sparkle);
    showing_.erase(showing_.begin());
    return true;
}

void pTouchEffect::loopAct() {
    for (int tno = 0; tno < libTouch::touchCount(); ++tno) {
        if (!libTouch::touchDown(tno)) continue;
        paramSE::play(paramSE::PAT::all_pi, 0);
        efcPush(libTouch::GetPosition23(tno));
    }
}

void pTouchEffect::efcPush(engine::Vec3 pos) {
    const int n = static_cast<int>(_obj_effect.size());
    const int style = paramSave::designOf(paramSave::OTHERD_OPT_EFC);
    engine::GameObject* templ = style < n ? _obj_effect[style].get() : nullptr;
    if (!templ || !_efc_trans) {
        engine::log::error("pTouchEffect: no " + std::string(templ ? "parent" : "template") +
                           " for touch style " + std::to_string(style) + "; no sparkle");
        return;
    }
    const bool crowded = crowd_.crowded(pos);
    if (!roomFor(crowded)) return;
    engine::GameObject* copy = libSprite::duplicatePrefab(templ, "t_efc", pos, _efc_trans.get());
    if (!copy) return;
    // The templates wait hidden; the copy plays its animation from the start.
    copy->setActive(true);
    showing_.push_back({engine::Ref<engine::GameObject>(copy), engine::Time::unscaledTime()});
    if (crowded) {
        copy->addComponent<engine::ui::CanvasGroup>().setAlpha(SOFT_ALPHA);
        copy->transform().localScale = {SOFT_SCALE, SOFT_SCALE, 1};
    } else {
        crowd_.landed(pos);
    }
    const engine::Ref<engine::GameObject> made(copy);
    libGame::waitAction(kLifeSeconds, [made] {
        if (made) engine::destroy(*made);
    });
}

void pTouchEffect::remapRefs(const engine::RefRemap& remap) {
    for (auto& e : _obj_effect)
        remap(e);
    remap(_efc_trans);
}
