// The illustrations: one flight per new finger off the panel, in from afar to the
// finger, named by a voice in Japanese, out to the other side, gone at 1.4 s.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EffectsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/elevator/EffectCrowd.h"

namespace {

using Item = paramValue::O_ITEM;

// Flights are created by the effect itself, so the tests find them among the copies of "t_item"
// and tell them apart by the sprite they show.
class ItemEffect : public EffectsFixture {
protected:
    // Returns an empty string when the picture object, its Image or its sprite is absent, so a
    // broken flight fails a comparison instead of crashing the test. The const_cast is there
    // because the search takes a non-const object; nothing is modified.
    static std::string picture(const engine::GameObject& flight) {
        const auto* illust =
            libSprite::searchObj(pItemEffect::ILLUST_NAME, const_cast<engine::GameObject*>(&flight), true);
        const auto* image = illust ? illust->getComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "";
    }
};

TEST_F(ItemEffect, TheIllustrationReachesTheFingerAtHalfASecondAndIsGoneAt1_4) {
    const engine::Vec2 finger{300, 200};
    tap(finger);
    const auto flights = copies("t_item");
    ASSERT_EQ(flights.size(), 1u);
    engine::GameObject& flight = *flights[0];
    // The plain reference dangles once the flight is destroyed; this Ref turns false then, so it
    // is what the end of the test asks.
    const engine::Ref<engine::GameObject> alive(&flight);
    // It starts 800 units away, too small to see.
    const engine::Vec2 first = onScreen(flight);
    EXPECT_LT(flight.transform().localScale.x, 0.05f);
    EXPECT_GT(std::hypot(first.x - finger.x, first.y - finger.y), 700);

    // The steps add up to 0.49, 0.89, 1.37 and 1.41 s: just before landing, just before leaving,
    // just before the end and just after it.
    step(0.49f);
    EXPECT_NEAR(onScreen(flight).x, finger.x, 1);
    EXPECT_NEAR(onScreen(flight).y, finger.y, 1);
    EXPECT_NEAR(flight.transform().localScale.x, 1, 0.01f);
    step(0.4f); // resting there until 0.9 s
    EXPECT_NEAR(onScreen(flight).x, finger.x, 1);
    step(0.48f);
    ASSERT_TRUE(alive);
    // Leaving on the opposite side of where it came from.
    const engine::Vec2 last = onScreen(flight);
    // A negative dot product of the two offsets from the finger means they point to opposite
    // sides: arriving from (-800, 0) and leaving towards (700, 0) gives -560000.
    EXPECT_LT((last.x - finger.x) * (first.x - finger.x) + (last.y - finger.y) * (first.y - finger.y), 0);
    EXPECT_LT(flight.transform().localScale.x, 0.05f);
    step(0.04f);
    EXPECT_FALSE(alive);
}

TEST_F(ItemEffect, TheIllustrationLandsUnderTheFingerOnNarrowAndInsetScreens) {
    const struct {
        int w, h;
        engine::Rect safe;
    } screens[] = {
        {853, 640, {0, 0, 853, 640}}, {1386, 640, {60, 0, 1326, 640}}, {1136, 640, {0, 20, 1136, 600}}};
    for (auto s : screens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " safe " << s.safe.w << "x" << s.safe.h);
        build(s.w, s.h, s.safe);
        // This is (120, 550) on all three screens, which lies inside each safe area, even those
        // starting at x 60 or y 20.
        const engine::Vec2 finger{120, float(s.h) - 90};
        tap(finger);
        step(0.49f);
        const auto flights = copies("t_item");
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_NEAR(onScreen(*flights[0]).x, finger.x, 1.5f);
        EXPECT_NEAR(onScreen(*flights[0]).y, finger.y, 1.5f);
        engine::destroyImmediate(*flights[0]);
    }
}

TEST_F(ItemEffect, TwoFingersInOneFrameStartTwoFlightsAndTwoSparkles) {
    tap({{200, 300}, {900, 500}});
    EXPECT_EQ(copies("t_item").size(), 2u);
    EXPECT_EQ(copies("t_efc").size(), 2u);
    step(0.49f);
    const auto flights = copies("t_item");
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_NEAR(onScreen(*flights[0]).x, 200, 1);
    EXPECT_NEAR(onScreen(*flights[1]).x, 900, 1);
    // 0.69 s in all, past the moment at which a voice starts; each flight speaks for itself.
    step(0.2f);
    EXPECT_EQ(starts("voice").size(), 2u);
}

TEST_F(ItemEffect, FingersNearAPictureThatJustLandedSendNone) {
    // The second and third fingers land about 67 and 108 units from the first and count as the
    // same hand; the fourth is 700 away.
    tap({{200, 300}, {260, 330}, {300, 260}, {900, 300}});
    EXPECT_EQ(copies("t_item").size(), 2u) << "one for the hand, one for the finger far away";
    tap({230, 310});
    EXPECT_EQ(copies("t_item").size(), 2u);
    // The total of three below includes the two earlier flights, so this wait must also stay
    // shorter than a flight's 1.4 s.
    step(EffectCrowd::SECONDS + 0.05f);
    tap({230, 310});
    EXPECT_EQ(copies("t_item").size(), 3u) << "once the first has landed a while ago";
}

TEST_F(ItemEffect, WithTheSetNoneTapsSparkleAndSoundButNothingFlies) {
    paramSave::dSet(paramSave::OTHERD_OPT_ITEM, Item::non);
    tap({400, 300});
    // Long enough for a voice at 0.6 s to have started, so the silence checked below means
    // something.
    step(1.0f);
    EXPECT_EQ(copies("t_efc").size(), 1u);
    EXPECT_TRUE(copies("t_item").empty());
    EXPECT_EQ(starts("se"), std::vector<std::string>{"se_ui_touch"});
    EXPECT_TRUE(starts("voice").empty());
}

TEST_F(ItemEffect, ATapOnThePanelSparklesButNothingFlies) {
    panelMissed = false;
    tap({400, 300});
    EXPECT_EQ(copies("t_efc").size(), 1u);
    EXPECT_TRUE(copies("t_item").empty());
}

TEST_F(ItemEffect, TheVoiceNamesThePictureShownAtSixTenthsOfASecond) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::random::seed(seed);
        played.clear();
        tap({400, 300});
        const std::string shown = picture(*copies("t_item").at(0));
        // The prefix is 14 characters long, which is why substr(14) below leaves just the digit:
        // "Illust_Number_7" leads to "se_illust_number_07".
        ASSERT_EQ(shown.rfind("Illust_Number_", 0), 0u) << shown;
        step(0.57f);
        EXPECT_TRUE(starts("voice").empty());
        step(0.05f);
        // The picture of digit d is named by clip 0d.
        EXPECT_EQ(starts("voice"), std::vector<std::string>{"se_illust_number_0" + shown.substr(14)});
        // Lets the flight run out, 1.62 s after its tap, so that the next round's first copy is
        // its own and lands on an uncrowded spot.
        step(1.0f);
    }
}

TEST_F(ItemEffect, InEnglishTheFlightIsTheSameButSilent) {
    gmDat::now_lang_jp = false;
    tap({400, 300});
    const engine::Ref<engine::GameObject> flight(copies("t_item").at(0));
    step(0.49f);
    EXPECT_NEAR(onScreen(*flight).x, 400, 1);
    step(0.9f);
    EXPECT_FALSE(flight);
    EXPECT_TRUE(starts("voice").empty());
}

// The number set counts from 0, so item 7 is clip 07; hiragana and fruits count from 1, so item 9
// is clip 10 and item 0 is clip 01.
TEST_F(ItemEffect, VoicesAreTheSetsPrefixAndTwoDigits) {
    const struct {
        int set, itemno;
        const char* clip;
    } cases[] = {{Item::number, 7, "se_illust_number_07"},
                 {Item::number, 0, "se_illust_number_00"},
                 {Item::hiragana, 9, "se_illust_hiragana_10"},
                 {Item::fruits, 0, "se_illust_fruits_01"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.clip);
        played.clear();
        paramSave::dSet(paramSave::OTHERD_OPT_ITEM, c.set);
        item->playVoice(c.itemno);
        step(0.02f);
        EXPECT_EQ(starts("voice"), std::vector<std::string>{c.clip});
    }
    played.clear();
    paramSave::dSet(paramSave::OTHERD_OPT_ITEM, Item::non);
    item->playVoice(3);
    step(0.02f);
    EXPECT_TRUE(starts("voice").empty());
}

TEST_F(ItemEffect, TheVoiceKeepsTheSetOfTheTapWhenTheSetChangesInFlight) {
    tap({400, 300});
    const std::string shown = picture(*copies("t_item").at(0));
    // Changed before the voice is due at 0.6 s. Reading the set only then would give a hiragana
    // clip for a number picture.
    paramSave::dSet(paramSave::OTHERD_OPT_ITEM, Item::hiragana);
    step(0.62f);
    EXPECT_EQ(starts("voice"), std::vector<std::string>{"se_illust_number_0" + shown.substr(14)});
}

TEST_F(ItemEffect, EveryFlightPlaysOneOfTheFourVariants) {
    std::set<std::string> variants;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the draws repeatable. The twenty together must produce all four
        // variants, so a change in how random numbers are consumed can affect this test.
        engine::random::seed(seed);
        tap({400, 300});
        step(EffectCrowd::SECONDS); // a tap on the same spot sooner would send none
        for (engine::GameObject* f : copies("t_item")) {
            variants.insert(f->getComponent<engine::anim::Animator>()->currentState().name);
            // Removed by hand because the flight may still be under way, and the next round should
            // meet only its own.
            engine::destroyImmediate(*f);
        }
    }
    EXPECT_EQ(variants, (std::set<std::string>{"Spin", "Wobble", "Bounce", "Flip"}));
}

TEST_F(ItemEffect, AMissingPictureOrTemplateIsOneLineAndNothingFlies) {
    for (auto& s : item->sprItem_number)
        s = nullptr;
    tap({400, 300});
    step(0.01f);
    EXPECT_TRUE(copies("t_item").empty());
    int lines = 0;
    // Only the start of the message is matched. The count has to be taken before the next tap,
    // whose message begins with the same words and would make it two.
    for (auto& [level, msg] : logs.lines)
        lines += level == engine::LogLevel::Error && msg.find("pItemEffect: picture") == 0;
    EXPECT_EQ(lines, 1);

    item->sprItem_number.clear();
    tap({400, 300});
    EXPECT_EQ(
        logs.count(engine::LogLevel::Error, "pItemEffect: picture set 4 is empty; no illustration flies"), 1);

    // The picture set is still empty here, so expecting the template message also pins the order:
    // the template is checked before the pictures.
    item->_prefabIllust = nullptr;
    tap({400, 300});
    EXPECT_EQ(
        logs.count(engine::LogLevel::Error, "pItemEffect: no illustration template; no illustration flies"),
        1);
    EXPECT_TRUE(copies("t_item").empty());
    // One sparkle for each of the three taps: a failed illustration does not hold back the
    // sparkle.
    EXPECT_EQ(copies("t_efc").size(), 3u);
}

} // namespace
