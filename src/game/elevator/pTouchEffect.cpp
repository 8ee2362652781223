// The sparkle under every new finger. The template of the current style is read at
// every tap, so a style chosen in the options shows with the next tap.
#include "game/elevator/pTouchEffect.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RefRemap.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Image.h"
#include "game/audio/paramSE.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/libTouch.h"

namespace {
/// How long a sparkle stays before it is removed (real time); the templates end
/// their visible animation well before.
constexpr float kLifeSeconds = 3.0f;
/// The grid a sparkle's animation steps on: a display's usual frame rate, so that a
/// frame shows the pose a steady 60 Hz frame would.
constexpr double kStepsPerSecond = 60;
constexpr float kStep = float(1 / kStepsPerSecond);

// The pictures under `o` with their centres on the whole screen pixels nearest to
// them, as upright pictures are drawn anyway: pictures of a style that turn and grow
// alike then show as one pose wherever they fly. One map to the world for all the
// children of an object: a sparkle's pictures move every frame.
void picturesOnWholePixels(engine::GameObject& o) {
    const engine::Affine toWorld = o.transform().localToWorld(), back = toWorld.inverse();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        engine::GameObject& child = o.child(i);
        if (child.getComponent<engine::ui::Image>()) {
            engine::Vec3& at = child.transform().localPosition;
            const engine::Vec2 screen = engine::ui::Camera::worldToScreen(toWorld.apply({at.x, at.y}));
            const engine::Vec2 whole =
                back.apply(engine::ui::Camera::screenToWorld({std::round(screen.x), std::round(screen.y)}));
            at.x = whole.x;
            at.y = whole.y;
        }
        if (child.childCount() > 0) picturesOnWholePixels(child);
    }
}

// Tells the renderer that the template's pictures come back in the same poses.
void posesRepeat(engine::GameObject& templ) {
    for (engine::GameObject* o : libSprite::treeList(templ, true)) {
        const auto* image = o->getComponent<engine::ui::Image>();
        if (!image || !image->sprite || !image->sprite->texture) continue;
        const engine::Rect& r = image->sprite->rect;
        image->sprite->texture->repeatPoses({int(r.x), int(r.y), int(r.w), int(r.h)});
    }
}
} // namespace

void pTouchEffect::forgetEnded() {
    std::erase_if(showing_, [](const Showing& s) {
        return !s.sparkle || !s.show || s.show->currentState().hasTag("end");
    });
}

bool pTouchEffect::roomFor(bool crowded) {
    forgetEnded();
    if (int(showing_.size()) < MOST_SHOWING) return true;
    if (crowded) return false;
    engine::destroy(*showing_.front().sparkle);
    showing_.erase(showing_.begin());
    return true;
}

void pTouchEffect::update() {
    forgetEnded();
    const double now = engine::Time::time();
    for (Showing& s : showing_) {
        // Rounded: a frame a little early or late shows the step it stands for.
        const long due = std::lround((now - s.born) * kStepsPerSecond);
        if (s.steps >= due || !s.show) continue;
        for (; s.steps < due; ++s.steps)
            s.show->advance(kStep);
        if (s.sparkle) picturesOnWholePixels(*s.sparkle);
    }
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
    posesRepeat(*templ);
    // The templates wait hidden; the copy shows its animation's start now, and its
    // steps from the next frame on.
    auto* show = copy->getComponent<engine::anim::Animator>();
    if (show) show->setEnabled(false);
    copy->setActive(true);
    if (crowded) {
        copy->addComponent<engine::ui::CanvasGroup>().setAlpha(SOFT_ALPHA);
        copy->transform().localScale = {SOFT_SCALE, SOFT_SCALE, 1};
    } else {
        crowd_.landed(pos);
    }
    if (show) show->advance(0);
    picturesOnWholePixels(*copy);
    showing_.push_back({engine::Ref<engine::GameObject>(copy), engine::Ref<engine::anim::Animator>(show),
                        engine::Time::time()});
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
