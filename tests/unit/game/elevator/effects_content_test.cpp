// The effect templates as the elevator scene builds them: sound animators, every
// picture of the art in the order of its voice, and variants that leave the
// flight's moves alone.
#include <gtest/gtest.h>

#include "content/Effects.h"
#include "content/SceneCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"
#include "game/toolkit/libSprite.h"
#include "unit/game/frame/GameProcessFixture.h"
#include "unit/game/toolkit/LogCapture.h"
#include "unit/game/toolkit/ScreenFixture.h"

namespace {

using engine::GameObject;

class EffectsContent : public GameProcessFixture {
protected:
    void SetUp() override {
        launchOnScreen(1136, 640);
        GameObject& canvas = content::makeSceneCanvas("Canvas", {});
        item = &content::buildItemEffect(canvas);
        touch = &content::buildTouchEffect(canvas);
    }

    // Being a member, the capture exists before SetUp runs, so it also hears errors logged while
    // the templates are built.
    LogCapture logs;
    pItemEffect* item = nullptr;
    pTouchEffect* touch = nullptr;
};

TEST_F(EffectsContent, TheTemplatesWaitHiddenWithSoundAnimatorsAndEveryPictureExists) {
    EXPECT_FALSE(logs.any(engine::LogLevel::Error)) << (logs.lines.empty() ? "" : logs.lines[0].second);
    // Gathers the single illustration template and the several touch effects, so that one loop
    // holds them all to the same rules.
    std::vector<GameObject*> templates{item->_prefabIllust.get()};
    for (auto& e : touch->_obj_effect)
        templates.push_back(e.get());
    for (GameObject* t : templates) {
        // Stops before the null pointer would be used by the lines below.
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->name());
        EXPECT_FALSE(t->activeSelf());
        EXPECT_TRUE(t->getComponent<engine::anim::Animator>()->controller()->problems().empty());
        for (GameObject* o : libSprite::treeList(*t, true)) {
            const auto* image = o->getComponent<engine::ui::Image>();
            // The picture of an illustration is chosen at each tap.
            const bool drawn = image && o->name() != pItemEffect::ILLUST_NAME;
            EXPECT_TRUE(!drawn || image->sprite) << o->name();
        }
    }
}

TEST_F(EffectsContent, ThePicturesOfEachSetAreInTheOrderOfTheirVoices) {
    // Indexes count from 0 while most picture names count from 1, so hiragana index 9 is
    // "Illust_Hiragana_10". The numbers are named from 0, so index 7 is "Illust_Number_7". The
    // first and last entries of some sets catch a shifted order.
    const struct {
        const std::vector<engine::ui::SpritePtr>& set;
        std::size_t count;
        std::size_t index;
        const char* name;
    } cases[] = {
        {item->sprItem_fruits, 13, 0, "Illust_Fruits_01"},
        {item->sprItem_vegi, 16, 15, "Illust_Vegetable_16"},
        {item->sprItem_hiragana, 46, 9, "Illust_Hiragana_10"},
        {item->sprItem_alphab, 26, 25, "Illust_Alphabet_26"},
        {item->sprItem_number, 10, 0, "Illust_Number_0"},
        {item->sprItem_number, 10, 7, "Illust_Number_7"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is settled first, as a short set would make the index below run past its end.
        ASSERT_EQ(c.set.size(), c.count);
        for (const auto& s : c.set)
            EXPECT_NE(s, nullptr);
        EXPECT_EQ(c.set[c.index]->name, c.name);
    }
}

TEST_F(EffectsContent, EachVariantMovesOnlyTheBodySoTheFlightRulesTheRoot) {
    const auto* controller = item->_prefabIllust->getComponent<engine::anim::Animator>()->controller();
    // A negative index would mean that the controller lacks the parameter that selects the
    // variant.
    ASSERT_GE(controller->parameterIndex(pItemEffect::IN_PATTERN), 0);
    ASSERT_NE(item->_prefabIllust->findChild("body/Illust"), nullptr);
    int variants = 0;
    for (const auto& state : controller->states) {
        // States without a clip animate nothing and do not count as variants.
        if (!state.clip) continue;
        ++variants;
        SCOPED_TRACE(state.name);
        // A clip shorter than T_END would run out before that time is reached.
        EXPECT_GE(state.clip->length, pItemEffect::T_END);
        // The flight moves the root object. A track on any path but "body" could overwrite that
        // movement or animate something else.
        for (const auto& track : state.clip->tracks)
            EXPECT_EQ(track.path, "body");
    }
    // Ties the number of animated states to the constant, so adding or removing a variant means
    // changing both.
    EXPECT_EQ(variants, pItemEffect::PATTERN_NUM);
}

} // namespace
