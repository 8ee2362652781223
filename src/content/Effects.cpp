// The two effect components with their templates, each under an object of its own
// at the canvas centre: the touch positions the effects are given are canvas units
// from the screen centre (the sparkles) or from the safe area's centre (the
// illustrations).
#include "content/Effects.h"

#include "content/EffectTemplates.h"
#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/toolkit/libGame.h"

namespace content {
namespace {

using engine::GameObject;

// Read from the scaler, not the canvas: a scene is built before its scaler wakes.
float pixelsPerUnit(const GameObject& obj) {
    const engine::Vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    for (const GameObject* p = &obj; p; p = p->parent()) {
        if (const auto* scaler = p->getComponent<engine::ui::CanvasScaler>())
            return engine::ui::CanvasScaler::expandScale(screen, scaler->referenceResolution);
        if (const auto* canvas = p->getComponent<engine::ui::Canvas>()) return canvas->scaleFactor();
    }
    return 1;
}

// An object `offset` screen pixels from its parent's origin (the canvas centre).
GameObject& effectRoot(const char* name, GameObject& parent, engine::Vec2 offset) {
    GameObject& obj = GameObject::create(name, &parent);
    const float s = pixelsPerUnit(obj);
    obj.transform().localPosition = {offset.x / s, offset.y / s, 0};
    return obj;
}

} // namespace

pTouchEffect& buildTouchEffect(GameObject& parent) {
    // The touch effect is given positions from the screen centre.
    GameObject& root = effectRoot("efc_trans", parent, {0, 0});
    auto& effect = root.addComponent<pTouchEffect>();
    effect._efc_trans = &root;
    for (int style = 0; style < pTouchEffect::EFCT_SET::max; ++style)
        effect._obj_effect[style] = &effects::makeSparkleTemplate(root, style);
    return effect;
}

pItemEffect& buildItemEffect(GameObject& parent) {
    // The illustrations are given centred positions, which measure from the middle
    // of the safe area's width and height as the design area is laid over it: where
    // the safe area is smaller than the screen, that point lies off the screen
    // centre by this much, and the finger would miss its picture.
    const engine::Vec2 offset{480.0f - float(libGame::pWL()) - float(libGame::gm_width) / 2,
                              float(libGame::gm_height) / 2 - 320.0f + float(libGame::pHU())};
    GameObject& root = effectRoot("efc_item_trans", parent, offset);
    auto& effect = root.addComponent<pItemEffect>();
    effect._efc_item_trans = &root;
    effect._prefabIllust = &effects::makeIllustrationTemplate(root);
    effects::fillPictureSets(effect);
    return effect;
}

} // namespace content

namespace content::effects {

engine::ui::SpritePtr sprite(const std::string& name) {
    static const auto atlas = engine::Resources::atlas("img/gameparts");
    engine::ui::SpritePtr found = atlas ? atlas->find(name) : nullptr;
    if (!found) engine::log::error("effects: no sprite " + name + "; that picture is left out");
    return found;
}

engine::anim::Track curve(const std::string& path, engine::anim::Property property, float t0, float t1,
                          const std::function<float(float)>& f, int steps) {
    engine::anim::Track track{path, property, {}, {}};
    for (int i = 0; i <= steps; ++i) {
        const float u = float(i) / float(steps);
        track.keys.push_back({t0 + u * (t1 - t0), f(u)});
    }
    return track;
}

engine::anim::Track keys(const std::string& path, engine::anim::Property property,
                         std::vector<engine::anim::Key> k) {
    return {path, property, std::move(k), {}};
}

std::shared_ptr<engine::anim::Clip> clip(const std::string& name, float length,
                                         std::vector<engine::anim::Track> tracks) {
    auto c = std::make_shared<engine::anim::Clip>();
    c->name = name;
    c->length = length;
    c->tracks = std::move(tracks);
    return c;
}

float easeOutCubic(float u) {
    const float v = 1 - u;
    return 1 - v * v * v;
}

float easeInCubic(float u) { return u * u * u; }

} // namespace content::effects
