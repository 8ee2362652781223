// The sparkle under every new finger: the touch sound, a copy of the chosen style
// where the finger is, gone again after 3 s.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "game/elevator/EffectCrowd.h"
#include "unit/engine/ui/PlainDraw.h"

namespace {

class TouchEffect : public EffectsFixture {
protected:
    /// The name of the first picture of a sparkle: tells the styles apart.
    static std::string firstPicture(const engine::GameObject& sparkle) {
        // The styles differ in the sprite under fx/p0. If the child, its image or the sprite is
        // missing, the name is empty and matches no style.
        const engine::GameObject* p0 = sparkle.findChild("fx/p0");
        const auto* image = p0 ? p0->getComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "";
    }
};

struct Screen {
    int w, h;
    engine::Rect safe;
};

TEST_F(TouchEffect, TheSparkleSitsUnderTheFingerOnWideNarrowAndInsetScreens) {
    const Screen screens[] = {
        {1136, 640, {0, 0, 1136, 640}},
        {853, 640, {0, 0, 853, 640}}, // 4:3: a canvas unit is 0.889 pixels here
        {1386, 640, {60, 0, 1326, 640}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        build(s.w, s.h, s.safe);
        // The finger is close to the right edge, so that a wrong scale or a forgotten inset shows
        // clearly.
        const engine::Vec2 finger{float(s.w) - 100, 130};
        tap(finger);
        const auto sparkles = copies("t_efc");
        ASSERT_EQ(sparkles.size(), 1u);
        EXPECT_NEAR(onScreen(*sparkles[0]).x, finger.x, 1);
        EXPECT_NEAR(onScreen(*sparkles[0]).y, finger.y, 1);
        // A sparkle would stay for 3 s and spoil the count of one on the next screen.
        engine::destroyImmediate(*sparkles[0]);
    }
}

// The frames of a display paced at 60 Hz: each a few milliseconds early or late, never
// by half a frame in all; `from` picks where in the pattern they begin.
std::vector<float> pacedFrames(int n, int from) {
    const float late[] = {0.003f, -0.0045f, 0.001f, 0.004f, -0.002f, 0, -0.0035f, 0.002f, 0.0042f, -0.001f};
    std::vector<float> dts;
    float was = 0;
    for (int k = 0; k < n; ++k) {
        const float now = late[(from + k) % 10];
        dts.push_back(1.0f / 60 + now - was);
        was = now;
    }
    return dts;
}

// In frames of uneven length, as a window shows them, a sparkle landing between pixels
// shows the poses the one before it showed elsewhere: each of its pictures is copied
// from a piece made then, none is drawn again, and the frame looks as its quads drawn
// as they are.
TEST_F(TouchEffect, ASparkleInUnevenFramesIsCopiedFromThePiecesTheOneBeforeMade) {
    panelMissed = false; // the sparkles alone
    const int w = 1136, h = 640;
    engine::ui::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    engine::ui::RendererPtr r(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(r);
    engine::ui::DrawList list;
    const auto picture = [&](void (*draw)(SDL_Renderer*, const engine::ui::DrawList&)) {
        SDL_SetRenderDrawColor(r.get(), 0, 0, 0, 255);
        SDL_RenderClear(r.get());
        draw(r.get(), list);
        const auto* px = static_cast<const Uint32*>(target->pixels);
        return std::vector<Uint32>(px, px + std::ptrdiff_t(w) * h);
    };
    // A tap in the first of these frames, the others drawn.
    const auto tapped = [&](engine::Vec2 at, const std::vector<float>& dts) {
        tap(at, dts[0]);
        for (std::size_t k = 1; k < dts.size(); ++k) {
            engine::World::get().frame(dts[k]);
            engine::ui::buildDrawList(list);
            picture(engine::ui::render);
        }
    };
    using Figures = engine::ui::Texture::CacheFigures;
    for (int style = 0; style < pTouchEffect::EFCT_SET::max; ++style) {
        SCOPED_TRACE(style);
        paramSave::dSet(paramSave::OTHERD_OPT_EFC, style);
        tapped({300.4f, 200.7f}, pacedFrames(80, 0));
        const Figures before = engine::ui::Texture::cacheFigures();
        tapped({801.3f, 420.15f}, pacedFrames(80, 3));
        const Figures after = engine::ui::Texture::cacheFigures();
        EXPECT_EQ(after.poseDraws, before.poseDraws) << "every pose was ready";
        EXPECT_GE(after.poseCopies - before.poseCopies, 80) << "its pictures copied in every frame";
        // A frame of its show as its quads drawn as they are.
        tapped({801.3f, 420.15f}, pacedFrames(16, 5));
        const auto copied = picture(engine::ui::render), asQuads = picture(plain::draw);
        int apart = 0;
        for (std::size_t k = 0; k < copied.size(); ++k)
            apart += plain::channelsApart(copied[k], asQuads[k]) > 4;
        EXPECT_EQ(apart, 0);
        step(1.5f);
    }
}

TEST_F(TouchEffect, EveryNewFingerSoundsAndSparklesAndAStayingFingerDoesNot) {
    tap({{200, 300}, {900, 500}});
    EXPECT_EQ(copies("t_efc").size(), 2u);
    step(0.05f);
    // Fingers landing in one frame sound as one touch, a little louder.
    EXPECT_EQ(starts("se"), (std::vector<std::string>{"se_ui_touch"}));

    // A finger that stays down is no new touch.
    engine::Input::fingerDown(0, {300, 300});
    engine::Input::beginFrame();
    touch->loopAct();
    engine::Input::fingerMove(0, {310, 300});
    engine::Input::beginFrame();
    touch->loopAct();
    EXPECT_EQ(copies("t_efc").size(), 3u);
}

// A slapping hand twinkles instead of flashing: near a sparkle that has just begun,
// the next are shown faint and small.
TEST_F(TouchEffect, SparklesLandingCloseTogetherSoonAfterOneAnotherAreSoft) {
    auto soft = [](engine::GameObject* o) {
        const auto* group = o->getComponent<engine::ui::CanvasGroup>();
        return group && group->alpha() == pTouchEffect::SOFT_ALPHA &&
               o->transform().localScale.x == pTouchEffect::SOFT_SCALE;
    };
    tap({{200, 300}, {260, 330}, {900, 300}});
    auto sparkles = copies("t_efc");
    ASSERT_EQ(sparkles.size(), 3u);
    EXPECT_FALSE(soft(sparkles[0]));
    EXPECT_TRUE(soft(sparkles[1]));
    EXPECT_FALSE(soft(sparkles[2])) << "far from the others";
    step(EffectCrowd::SECONDS - 0.1f);
    tap({210, 300});
    EXPECT_TRUE(soft(copies("t_efc").back())) << "soon after";
    step(0.15f);
    tap({220, 300});
    EXPECT_FALSE(soft(copies("t_efc").back())) << "once the first is old enough";
}

// Hands slapping without end show no more sparkles at once than the cap: a crowded
// tap then shows none, a full one takes the oldest one's place.
TEST_F(TouchEffect, NoMoreSparklesShowAtOnceThanTheCap) {
    const engine::Ref<engine::GameObject> first = [&] {
        tap({500, 300});
        return engine::Ref<engine::GameObject>(copies("t_efc").at(0));
    }();
    for (int i = 1; i < pTouchEffect::MOST_SHOWING + 5; ++i)
        tap({500.0f + float(i % 5), 300});
    EXPECT_EQ(int(copies("t_efc").size()), pTouchEffect::MOST_SHOWING) << "crowded taps past the cap";
    EXPECT_TRUE(first);
    tap({100, 600}); // far from the crowd: a full sparkle
    EXPECT_EQ(int(copies("t_efc").size()), pTouchEffect::MOST_SHOWING);
    EXPECT_FALSE(first) << "the oldest made room";
    // Once their shows are over they no longer count.
    step(1.3f);
    tap({500, 300});
    EXPECT_EQ(int(copies("t_efc").size()), pTouchEffect::MOST_SHOWING + 1);
}

TEST_F(TouchEffect, TheStyleIsReadAtEveryTapAndOneOutsideTheStylesShowsTheFirst) {
    const struct {
        int style;
        const char* picture;
    } cases[] = {{0, "Effect1_a"}, {1, "Effect2_b"}, {2, "Effect3_a"},
                 {3, "Effect4_a"}, {4, "Effect5_a"}, {7, "Effect1_a"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.style);
        paramSave::dSet(paramSave::OTHERD_OPT_EFC, c.style);
        tap({500, 300});
        const auto sparkles = copies("t_efc");
        ASSERT_EQ(sparkles.size(), 1u);
        EXPECT_EQ(firstPicture(*sparkles[0]), c.picture);
        engine::destroyImmediate(*sparkles[0]);
    }
}

TEST_F(TouchEffect, TheSparkleEndsItsShowEarlyAndIsRemovedAfterThreeSeconds) {
    for (int style = 0; style < pTouchEffect::EFCT_SET::max; ++style) {
        SCOPED_TRACE(style);
        paramSave::dSet(paramSave::OTHERD_OPT_EFC, style);
        tap({500, 300});
        engine::GameObject* sparkle = copies("t_efc").at(0);
        // The raw pointer is good only until the sparkle is removed, so the last two checks ask
        // the Ref instead.
        const engine::Ref<engine::GameObject> alive(sparkle);
        EXPECT_TRUE(sparkle->activeInHierarchy());
        EXPECT_TRUE(sparkle->findChild("fx")->activeSelf());
        step(1.2f);
        // Nothing left to draw, well before it goes.
        EXPECT_EQ(sparkle->getComponent<engine::anim::Animator>()->currentState().tag, "end");
        // The pictures are switched off while the object itself lives on: at 2.9 s it is still
        // there, at 3.1 s it is gone.
        EXPECT_FALSE(sparkle->findChild("fx")->activeSelf());
        step(2.9f - 1.2f);
        EXPECT_TRUE(alive);
        step(0.2f);
        EXPECT_FALSE(alive);
    }
}

TEST_F(TouchEffect, AMissingTemplateIsOneLineAndTheSoundStillPlays) {
    paramSave::dSet(paramSave::OTHERD_OPT_EFC, 1);
    // Only the template of the chosen style is taken away. The sound does not depend on it and has
    // to play all the same.
    touch->_obj_effect[1] = nullptr;
    tap({500, 300});
    step(0.05f);
    EXPECT_TRUE(copies("t_efc").empty());
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "pTouchEffect: no template for touch style 1; no sparkle"),
              1);
    EXPECT_EQ(starts("se"), std::vector<std::string>{"se_ui_touch"});
    // The other styles are unharmed.
    paramSave::dSet(paramSave::OTHERD_OPT_EFC, 2);
    tap({500, 300});
    EXPECT_EQ(copies("t_efc").size(), 1u);
}

} // namespace
