/*
 * Covers the path from a clip's keys to the object they change. Plain functions turn a time into a
 * value or a sprite key, and applyTrack writes that result to a transform, a UI component or the
 * active flag. The last test joins the parts: an Animator resolves the track paths to descendants
 * and applies three tracks at once. Sprite names need the shared spriteResolver, which tests set
 * before they expect a sprite to change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Sampling.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sample_controllers.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;
using namespace anim_test;

namespace {

TEST(SampleKeys, LinearBetweenKeysAndHeldOutsideThem) {
    // Two keys at 1.0 make a jump: the value climbs towards 20 and at exactly 1.0 is already the
    // later key's 40. From there 1.5 is halfway down to 0, giving 20.
    const std::vector<Key> keys = {{0.5f, 10}, {1.0f, 20}, {1.0f, 40}, {2.0f, 0}};
    const struct {
        float t, value;
    } cases[] = {{-1, 10}, {0.5f, 10}, {0.75f, 15}, {1.0f, 40}, {1.5f, 20}, {2.0f, 0}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(sampleKeys(keys, c.t), c.value) << "t=" << c.t;
    // No keys at all gives 0; a single key holds for all times, even before its own.
    EXPECT_FLOAT_EQ(sampleKeys({}, 1), 0);
    EXPECT_FLOAT_EQ(sampleKeys({{3, 7}}, 0), 7);
}

TEST(SampleKeys, SpriteKeysStep) {
    const std::vector<SpriteKey> keys = {{0.2f, "a"}, {0.5f, "b"}};
    // Time 0 lies before the first key, and the first key's sprite is used anyway.
    EXPECT_EQ(sampleSprite(keys, 0)->sprite, "a");
    EXPECT_EQ(sampleSprite(keys, 0.49f)->sprite, "a");
    EXPECT_EQ(sampleSprite(keys, 0.5f)->sprite, "b");
    // Without keys there is nothing to point at, so callers must expect null.
    EXPECT_EQ(sampleSprite({}, 0), nullptr);
}

TEST(SampleKeys, ClipTimeWrapsOrHolds) {
    auto loop = clip("loop", 2, {}, true);
    auto once = clip("once", 2, {});
    // 5 s in a 2 s loop is two full rounds and 1 s; the clip that does not loop stops at its
    // length, 2.
    EXPECT_FLOAT_EQ(clipTime(*loop, 5), 1);
    EXPECT_FLOAT_EQ(clipTime(*once, 5), 2);
    EXPECT_FLOAT_EQ(clipTime(*once, 1.5f), 1.5f);
    // A pose of length 0 stays at 0 even when marked as looping, where wrapping by the length
    // would have no meaning.
    EXPECT_FLOAT_EQ(clipTime(*clip("pose", 0, {}, true), 5), 0);
}

class ApplyTrack : public ProcessFixture {
protected:
    void SetUp() override { log::setStderrEnabled(false); }
    // One key at time 0, sampled at time 0, so the property receives exactly `v`.
    static void apply(GameObject& o, Property p, float v) { applyTrack(o, track("", p, {{0, v}}), 0); }
    static Track spriteTrack(const std::string& name) {
        Track t;
        t.property = Property::Sprite;
        // Sprite tracks carry names in spriteKeys; the numeric keys stay empty.
        t.spriteKeys = {{0, name}};
        return t;
    }
    // Makes a new object on each call, so the tests compare sprites by name and not by pointer.
    static ui::SpritePtr sprite(const std::string& name) {
        auto s = std::make_shared<ui::Sprite>();
        s->name = name;
        return s;
    }
};

TEST_F(ApplyTrack, TransformImageAndGroupProperties) {
    auto& o = GameObject::create("o");
    auto& image = o.addComponent<ui::Image>();
    auto& text = o.addComponent<ui::Text>();
    auto& group = o.addComponent<ui::CanvasGroup>();
    apply(o, Property::PositionX, 3);
    apply(o, Property::PositionY, 4);
    apply(o, Property::ScaleX, 0.5f);
    apply(o, Property::ScaleY, 2);
    apply(o, Property::RotationZ, 90);
    apply(o, Property::ColorR, 0.1f);
    apply(o, Property::ColorA, 0.25f);
    apply(o, Property::FillAmount, 1.5f);
    apply(o, Property::GroupAlpha, 0.3f);
    const Transform& t = o.transform();
    // Each key writes one component: z keeps 0 here, and scale z keeps 1.
    EXPECT_EQ(t.localPosition, (Vec3{3, 4, 0}));
    EXPECT_EQ(t.localScale, (Vec3{0.5f, 2, 1}));
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, 90);
    EXPECT_EQ(image.color, (Color{0.1f, 1, 1, 0.25f}));
    // One colour track reaches both the image and the text on the object; green and blue keep
    // their 1.
    EXPECT_EQ(text.color, (Color{0.1f, 1, 1, 0.25f}));
    EXPECT_FLOAT_EQ(image.fillAmount, 1); // kept within 0..1
    EXPECT_FLOAT_EQ(group.alpha(), 0.3f);
}

TEST_F(ApplyTrack, ActiveKeySwitchesTheOwnFlag) {
    auto& parent = GameObject::create("parent");
    auto& o = GameObject::create("o", &parent);
    parent.setActive(false);
    // The flag is a number cut at one half: 0.4 means off, 0.5 means on.
    apply(o, Property::Active, 0.4f);
    EXPECT_FALSE(o.activeSelf());
    apply(o, Property::Active, 0.5f);
    EXPECT_TRUE(o.activeSelf());
    // The parent is still off, so the object's own flag is on without the object being active.
    EXPECT_FALSE(o.activeInHierarchy());
}

TEST_F(ApplyTrack, PartsTheObjectLacksAreLeftAlone) {
    auto& o = GameObject::create("o");
    for (Property p : {Property::ColorA, Property::FillAmount, Property::GroupAlpha})
        apply(o, p, 0.5f);
    // With a resolver in place, the missing image is the only reason left for the sprite track to
    // do nothing.
    spriteResolver = [](const std::string& n) { return sprite(n); };
    applyTrack(o, spriteTrack("x"), 0);
    // Nothing may be added to the object just because a track names its property.
    EXPECT_TRUE(o.components().empty());
}

TEST_F(ApplyTrack, SpriteKeysGoThroughTheResolver) {
    auto& o = GameObject::create("o");
    auto& image = o.addComponent<ui::Image>();
    applyTrack(o, spriteTrack("door"), 0); // no resolver yet: nothing happens
    EXPECT_EQ(image.sprite, nullptr);

    int lookups = 0;
    spriteResolver = [&](const std::string& n) {
        ++lookups;
        return n == "missing" ? nullptr : sprite(n);
    };
    applyTrack(o, spriteTrack("door"), 0);
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->name, "door");
    // The image's sprite already has the wanted name, so the resolver is not asked again. This
    // matters because a track is applied on every advance.
    applyTrack(o, spriteTrack("door"), 0.1f);
    EXPECT_EQ(lookups, 1); // already showing it

    std::vector<std::string> warnings;
    // The listener refers to the local vector, so it has to be removed before the test ends.
    const int token = log::addListener([&](LogLevel, const std::string& m) { warnings.push_back(m); });
    for (int i = 0; i < 3; ++i)
        applyTrack(o, spriteTrack("missing"), 0);
    log::removeListener(token);
    // A failed lookup leaves the old sprite showing, and three tries log a single warning.
    EXPECT_EQ(image.sprite->name, "door");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"missing\""), std::string::npos);
}

TEST_F(ApplyTrack, AnimatorKeysNamedDescendants) {
    auto ctrl = std::make_shared<AnimatorController>();
    // Paths are relative to the animator's object, with a slash between levels; two tracks may
    // share one target.
    ctrl->states = {state("Show", "",
                          clip("show", 1,
                               {
                                   track("panel/lamp", Property::ColorA, {{0, 0}, {1, 1}}),
                                   track("panel/lamp", Property::FillAmount, {{0, 1}, {1, 0}}),
                                   track("panel", Property::PositionY, {{0, 0}, {1, 10}}),
                               }))};
    auto& root = GameObject::create("root");
    auto& panel = GameObject::create("panel", &root);
    auto& lamp = GameObject::create("lamp", &panel);
    auto& image = lamp.addComponent<ui::Image>();
    root.addComponent<anim::Animator>(ctrl);
    // The frames show 0, 0.25 and 0.5 s of the 1 s clip, so every track ends halfway: alpha 0.5,
    // fill 0.5, y 5.
    for (int i = 0; i < 3; ++i)
        World::get().frame(0.25f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(panel.transform().localPosition.y, 5);
}

} // namespace
