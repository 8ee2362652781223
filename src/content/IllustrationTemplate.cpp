// The illustration template and its picture sets. The flight itself (where the
// picture is and how large) belongs to the illustration effect's moves on the
// template's root; the four variants that "i_Pattern" picks play on the child
// "body" in step with it: 0.5 s in, a rest until 0.9 s while the voice names the
// picture, 0.5 s out.
//   1 spin   whirls in, stands still and pops at the rest, whirls out
//   2 wobble rocks from side to side all the way, wobbles like jelly at the rest
//   3 bounce lands with a squash and hops once
//   4 flip   turns over like a card in and out, its heart beats at the rest
#include <cmath>
#include <string>

#include "content/EffectTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/elevator/pItemEffect.h"
#include "game/toolkit/libGame.h"

namespace content::effects {
namespace {

using engine::GameObject;

constexpr float kIn = pItemEffect::T_ARRIVE, kOut = pItemEffect::T_LEAVE, kEnd = pItemEffect::T_END;
const std::string kBody = "body";

// One track from several pieces in time order.
Track joined(Property p, std::vector<Track> parts) {
    Track out{kBody, p, {}, {}};
    for (Track& part : parts)
        out.keys.insert(out.keys.end(), part.keys.begin(), part.keys.end());
    return out;
}

Track held(Property p, std::vector<Key> k) { return keys(kBody, p, std::move(k)); }

std::shared_ptr<engine::anim::Clip> spin() {
    return clip("Spin", kEnd,
                {joined(Property::RotationZ, {curve(kBody, Property::RotationZ, 0, kIn,
                                                    [](float u) { return -540 * (1 - easeOutCubic(u)); }),
                                              curve(kBody, Property::RotationZ, kOut, kEnd,
                                                    [](float u) { return 540 * easeInCubic(u); })}),
                 held(Property::ScaleX, {{0.58f, 1}, {0.66f, 1.15f}, {0.8f, 1}}),
                 held(Property::ScaleY, {{0.58f, 1}, {0.66f, 1.15f}, {0.8f, 1}})});
}

std::shared_ptr<engine::anim::Clip> wobble() {
    auto jelly = [](float sign) {
        return curve(
            kBody, sign > 0 ? Property::ScaleX : Property::ScaleY, kIn, kOut,
            [sign](float u) { return 1 + sign * 0.16f * std::sin(2 * kPi * 2.5f * u) * (1 - u); }, 24);
    };
    return clip("Wobble", kEnd,
                {curve(
                     kBody, Property::RotationZ, 0, kEnd,
                     [](float u) { return 18 * std::sin(2 * kPi * 3.5f * u); }, 56),
                 jelly(1), jelly(-1)});
}

std::shared_ptr<engine::anim::Clip> bounce() {
    // Wide and flat as it lands, tall as it springs back, once more after the hop.
    return clip(
        "Bounce", kEnd,
        {held(Property::ScaleX, {{kIn, 1},
                                 {0.54f, 1.3f},
                                 {0.6f, 0.88f},
                                 {0.66f, 1},
                                 {0.78f, 1},
                                 {0.82f, 1.2f},
                                 {0.87f, 0.94f},
                                 {0.92f, 1}}),
         held(Property::ScaleY, {{kIn, 1},
                                 {0.54f, 0.72f},
                                 {0.6f, 1.14f},
                                 {0.66f, 1},
                                 {0.78f, 1},
                                 {0.82f, 0.84f},
                                 {0.87f, 1.06f},
                                 {0.92f, 1}}),
         curve(
             kBody, Property::PositionY, 0.66f, 0.78f, [](float u) { return 36 * 4 * u * (1 - u); }, 8)});
}

std::shared_ptr<engine::anim::Clip> flip() {
    auto turnOver = [](float t0, float t1) {
        return curve(
            kBody, Property::ScaleX, t0, t1, [](float u) { return std::cos(4 * kPi * u); }, 24);
    };
    const std::vector<Key> beat{{0.55f, 1}, {0.61f, 1.16f}, {0.67f, 1}, {0.73f, 1.1f}, {0.81f, 1}};
    return clip("Flip", kEnd,
                {joined(Property::ScaleX,
                        {turnOver(0, kIn), keys(kBody, Property::ScaleX, beat), turnOver(kOut, kEnd)}),
                 held(Property::ScaleY, beat)});
}

std::shared_ptr<const engine::anim::AnimatorController> makeController() {
    using engine::anim::Condition;
    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->name = "Illustration";
    c->parameters = {{pItemEffect::IN_PATTERN, engine::anim::ParamType::Int, 0}};
    c->states = {{"Wait", "", nullptr},
                 {"Spin", "", spin()},
                 {"Wobble", "", wobble()},
                 {"Bounce", "", bounce()},
                 {"Flip", "", flip()}};
    for (int k = 1; k <= pItemEffect::PATTERN_NUM; ++k)
        c->transitions.push_back({0, k, {{pItemEffect::IN_PATTERN, Condition::Mode::Equals, k}}});
    return c;
}

// The picture sets in voice order: the sprite of picture i is named for number
// i + first, with `digits` figures.
struct PictureSet {
    std::vector<engine::ui::SpritePtr> pItemEffect::*pictures;
    const char* prefix;
    int count, first, digits;
};
const PictureSet kPictureSets[] = {
    {&pItemEffect::sprItem_fruits, "Illust_Fruits_", 13, 1, 2},
    {&pItemEffect::sprItem_vegi, "Illust_Vegetable_", 16, 1, 2},
    {&pItemEffect::sprItem_hiragana, "Illust_Hiragana_", 46, 1, 2},
    {&pItemEffect::sprItem_alphab, "Illust_Alphabet_", 26, 1, 2},
    {&pItemEffect::sprItem_number, "Illust_Number_", 10, 0, 1},
};

} // namespace

GameObject& makeIllustrationTemplate(GameObject& parent) {
    static const auto controller = makeController();
    GameObject& root = GameObject::create("prefabIllust", &parent);
    root.setActive(false);
    root.addComponent<engine::anim::Animator>(controller);
    GameObject& body = GameObject::create(kBody, &root);
    GameObject& picture = GameObject::create(pItemEffect::ILLUST_NAME, &body);
    picture.addComponent<engine::ui::Image>();
    picture.transform().size = {kIllustSize, kIllustSize};
    return root;
}

void fillPictureSets(pItemEffect& effect) {
    for (const PictureSet& set : kPictureSets) {
        auto& pictures = effect.*set.pictures;
        pictures.clear();
        for (int i = 0; i < set.count; ++i)
            pictures.push_back(sprite(set.prefix + libGame::AddZeroNum(i + set.first, set.digits)));
    }
}

} // namespace content::effects
