/*
 * Reads one track at a clip time and writes the result to one object. clipTime() first turns a
 * state's running time into clip time; applyTrack() then sends sprite tracks to a stepped lookup
 * by name and the others to linear interpolation and a write to the matching field. Between calls
 * only the resolver and the set of sprite names already reported are kept.
 */
#include "engine/anim/Sampling.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::anim {

SpriteResolver spriteResolver;

namespace {

// A missing sprite is a content fault that would otherwise repeat every frame.
void warnMissingSprite(const std::string& name) {
    // Shared by all objects for the life of the program, so a name is reported once however many
    // images ask for it.
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        log::warning("animation: sprite \"" + name + "\" does not exist; the image keeps its sprite");
}

void applySprite(GameObject& target, const Track& track, float t) {
    const SpriteKey* key = sampleSprite(track.spriteKeys, t);
    auto* image = target.getComponent<ui::Image>();
    if (!key || !image || !spriteResolver) return;
    // The sprite is sampled every frame but changes rarely; comparing names spares the resolver
    // call while the key stays the same.
    if (image->sprite && image->sprite->name == key->sprite) return;
    if (ui::SpritePtr sprite = spriteResolver(key->sprite))
        image->sprite = std::move(sprite);
    else
        warnMissingSprite(key->sprite);
}

// Colour keys reach every graphic of the object: an image, a text, a raw image.
template <class F> void forEachGraphic(GameObject& target, F&& fn) {
    for (auto& c : target.components())
        if (auto* g = dynamic_cast<ui::Graphic*>(c.get()); g && g->isAlive()) fn(*g);
}

void applyValue(GameObject& target, Property property, float v) {
    Transform& tr = target.transform();
    switch (property) {
    case Property::PositionX: tr.localPosition.x = v; break;
    case Property::PositionY: tr.localPosition.y = v; break;
    case Property::ScaleX: tr.localScale.x = v; break;
    case Property::ScaleY: tr.localScale.y = v; break;
    case Property::RotationZ: tr.localEulerAngles.z = v; break;
    case Property::ColorR: forEachGraphic(target, [v](ui::Graphic& g) { g.color.r = v; }); break;
    case Property::ColorG: forEachGraphic(target, [v](ui::Graphic& g) { g.color.g = v; }); break;
    case Property::ColorB: forEachGraphic(target, [v](ui::Graphic& g) { g.color.b = v; }); break;
    case Property::ColorA: forEachGraphic(target, [v](ui::Graphic& g) { g.color.a = v; }); break;
    case Property::FillAmount:
        // Keys may go beyond the range, but the fill is kept within 0..1: 1.2 is written as 1.
        if (auto* image = target.getComponent<ui::Image>()) image->fillAmount = std::clamp(v, 0.0f, 1.0f);
        break;
    case Property::GroupAlpha:
        if (auto* group = target.getComponent<ui::CanvasGroup>()) group->setAlpha(v);
        break;
    case Property::Active: target.setActive(v >= 0.5f); break;
    // applyTrack() handles sprite tracks before getting here, as they have no numeric value.
    case Property::Sprite: break;
    }
}

} // namespace

float sampleKeys(const std::vector<Key>& keys, float t) {
    if (keys.empty()) return 0;
    // Keys sharing the first key's time give the first one's value at that moment.
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Moving on at equality makes two later keys at one time a jump: with values 10 and 20
        // both at time 1, t = 1 gives 20.
        if (t >= b.time) continue;
        const float span = b.time - a.time;
        // From 10 at time 1 to 20 at time 3, t = 1.5 gives 10 + 10 * 0.5 / 2 = 12.5.
        return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
    return keys.back().value;
}

const SpriteKey* sampleSprite(const std::vector<SpriteKey>& keys, float t) {
    if (keys.empty()) return nullptr;
    const SpriteKey* found = &keys.front();
    for (const SpriteKey& k : keys) {
        // Stopping at the first later key relies on time order. With keys at 0, 0.5 and 1, t = 0.7
        // gives the one at 0.5.
        if (k.time > t) break;
        found = &k;
    }
    return found;
}

float clipTime(const Clip& clip, float stateTime) {
    // Also keeps a zero length away from fmod, which would return NaN.
    if (clip.length <= 0) return 0;
    // A 2 second loop at 5 seconds reads time 1; at exactly 2 seconds it reads 0, not its end.
    if (clip.loop) return std::fmod(stateTime, clip.length);
    return std::min(stateTime, clip.length);
}

void applyTrack(GameObject& target, const Track& track, float t) {
    if (track.property == Property::Sprite)
        applySprite(target, track, t);
    else
        applyValue(target, track.property, sampleKeys(track.keys, t));
}

} // namespace engine::anim
