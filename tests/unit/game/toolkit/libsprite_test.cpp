// The object helpers: colliders and the touch test, finding, changing, tweening.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "engine/app/Input.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/toolkit/libObj.h"
#include "game/toolkit/libSprite.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::BoxCollider2D;

// Runs the object helpers against real objects in a launched game process and reads the results
// back from transforms, colliders, images and text. Touch tests put a finger down and begin an
// input frame before asking. Tween tests start a tween, then step frames by fixed times and
// compare the values part way and at the end. Calls with a null object or a missing component are
// checked too, some of them by the log line they leave.
class LibSpriteTest : public FrameStepping<GameProcessFixture> {
protected:
    void SetUp() override {
        launchOnScreen(1136, 640); // canvas scale 1: world = screen - (568, 320)
    }
    static GameObject& sized(const char* name, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = GameObject::create(name, parent);
        o.transform().size = size;
        return o;
    }
    static BoxCollider2D* box(GameObject& o) { return o.getComponent<BoxCollider2D>(); }
};

TEST_F(LibSpriteTest, CollidersAreAddedOnceAndNeverResized) {
    GameObject& a = sized("a", {120, 80});
    libSprite::setCollider(&a);
    ASSERT_TRUE(box(a));
    EXPECT_EQ(box(a)->size, (Vec2{120, 80}));
    libSprite::setCollider(&a);
    // The first collider wins: neither an explicit size nor an offset from the other helper
    // changes it, and no second one is added.
    libSprite::setCollider(&a, Vec2{10, 10});
    libObj::setCollider(&a, {5, 5}, {1, 1});
    EXPECT_EQ(a.getComponents<BoxCollider2D>().size(), 1u);
    EXPECT_EQ(box(a)->size, (Vec2{120, 80}));
    EXPECT_EQ(box(a)->offset, (Vec2{0, 0}));

    GameObject& b = sized("b", {120, 80});
    libSprite::setCollider(&b, Vec2{30, 20});
    EXPECT_EQ(box(b)->size, (Vec2{30, 20}));

    GameObject& c = sized("c", {100, 50});
    c.transform().pivot = {0, 1};
    libObj::setColl_pivot(&c);
    // A pivot of (0, 1) is the top left corner, so the centre of the 100 x 50 box lies half a
    // width right and half a height down: (50, -25).
    EXPECT_EQ(box(c)->offset, (Vec2{50, -25}));
    EXPECT_EQ(box(c)->size, (Vec2{100, 50}));

    // A null object has to be accepted here; the test only needs both calls to return.
    libSprite::setCollider(nullptr);
    libSprite::setColl_pivot(nullptr);
}

TEST_F(LibSpriteTest, TouchCountsOnlyTheObjectsOwnColliders) {
    GameObject& panel = sized("panel", {300, 300});
    GameObject& button = sized("button", {100, 100}, &panel);
    GameObject& inner = sized("inner", {40, 40}, &button);
    libSprite::setCollider(&button);
    libSprite::setCollider(&inner);
    // Screen (578, 330) is world (10, 10), which is inside both the 100 x 100 button and the 40 x
    // 40 inner object centred on the origin.
    engine::Input::fingerDown(0, {568 + 10, 320 + 10});
    engine::Input::beginFrame();

    EXPECT_TRUE(libSprite::chkTouchObj(&button, 0, false));
    EXPECT_TRUE(libSprite::chkTouchObj(&inner, 0, false));  // overlapping objects both report
    EXPECT_FALSE(libSprite::chkTouchObj(&panel, 0, false)); // a child's collider is not its own
    // World x is 60 here, past the button's half width of 50.
    EXPECT_FALSE(libSprite::chkTouchObj(&button, Vec3{568 + 60, 320, 0}, false));
    // An overlay point is already a world point.
    EXPECT_TRUE(libSprite::chkTouchObj(&button, Vec3{10, 10, 0}, true));
    // With the overlay flag the finger's (578, 330) is taken as a world point unchanged, far
    // outside the button.
    EXPECT_FALSE(libSprite::chkTouchObj(&button, 0, true));
    // The flag given to the constructor takes the place of the last argument of the static calls,
    // so the same two answers are expected.
    const libSprite overlay(std::shared_ptr<const engine::ui::Atlas>{}, true);
    EXPECT_TRUE(overlay.chkTouchObject(&button, Vec3{10, 10, 0}));
    EXPECT_FALSE(overlay.chkTouchObject(&button, 0));
}

TEST_F(LibSpriteTest, AMissingTouchTestsTheScreenCorner) {
    GameObject& corner = sized("corner", {20, 20});
    // World (-568, -320) is screen (0, 0). No finger 3 is down, so its position reads as zero and
    // hits this object.
    corner.transform().localPosition = {-568, -320, 0};
    libSprite::setCollider(&corner);
    EXPECT_TRUE(libSprite::chkTouchObj(&corner, 3, false));
}

TEST_F(LibSpriteTest, TouchOnNoObjectIsFalseWithALogLine) {
    const bool debugWas = engine::log::debugEnabled();
    engine::log::setDebugEnabled(true);
    LogCapture log;
    EXPECT_FALSE(libSprite::chkTouchObj(nullptr, 0, false));
    // The setting outlives this test, so it is put back before the check on the log.
    engine::log::setDebugEnabled(debugWas);
    EXPECT_EQ(log.count(engine::LogLevel::Debug, "chk_touch_obj = null"), 1);
}

TEST_F(LibSpriteTest, SearchFindsChildrenPathsAndInactiveDescendantsOnRequest) {
    GameObject& top = GameObject::create("top");
    GameObject& group = GameObject::create("group", &top);
    GameObject& jp = GameObject::create("Jp", &group);
    GameObject& en = GameObject::create("En", &top);
    jp.setActive(false);
    GameObject& solo = GameObject::create("solo");

    // Jp is inactive and two levels down; the last argument decides whether a search by bare name
    // may return it.
    EXPECT_EQ(libSprite::searchObj("Jp", &top, true), &jp);
    EXPECT_EQ(libSprite::searchObj("Jp", &top, false), nullptr);
    EXPECT_EQ(libSprite::searchObj("group/Jp", &top, false), &jp); // a path reaches inactive ones
    EXPECT_EQ(libSprite::searchObj("En", &top, false), &en);
    // The object the search starts from can itself be the match.
    EXPECT_EQ(libSprite::searchObj("top", &top, false), &top);
    EXPECT_EQ(libSprite::searchObj("solo", nullptr, true), &solo);
    EXPECT_EQ(libSprite::searchObj("Jp", nullptr, true), nullptr); // the global find sees active ones only
    group.setActive(false);
    jp.setActive(true);
    // Jp is switched on itself now, but its group is off. What counts is being active in the
    // hierarchy, not the object's own flag.
    EXPECT_EQ(libSprite::searchObj("Jp", &top, false), nullptr); // below an inactive object
}

TEST_F(LibSpriteTest, ChangesKeepWhatTheyDoNotSet) {
    GameObject& o = sized("o", {10, 10});
    auto& image = o.addComponent<engine::ui::Image>();
    // Depth, z scale and the x and y angles get values of their own, so a helper that overwrites
    // one of them shows up below.
    o.transform().localPosition = {0, 0, 5};
    o.transform().localScale = {1, 1, 3};
    o.transform().localEulerAngles = {10, 20, 30};

    libSprite::chgPos(&o, Vec3{10, 20, 99});
    EXPECT_EQ(o.transform().localPosition, (Vec3{10, 20, 5}));
    libSprite::chgPos(&o, CPoint(7, 8));
    EXPECT_EQ(o.transform().localPosition, (Vec3{7, 8, 5}));
    libSprite::chgScale(&o, {2, 4, 9});
    EXPECT_EQ(o.transform().localScale, (Vec3{2, 4, 3}));
    libSprite::chgRotate(&o, 90);
    EXPECT_EQ(o.transform().localEulerAngles, (Vec3{10, 20, 90}));

    // Colour channels run from 0 to 255 and are divided by 255, while alpha is already a fraction.
    libSprite::chgColorI(&o, 255, 128, 0, 0.5f);
    EXPECT_FLOAT_EQ(image.color.r, 1);
    EXPECT_FLOAT_EQ(image.color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(image.color.b, 0);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    libSprite::chgPSA(&o, {1, 2, 3}, {5, 6, 7}, 0.25f);
    EXPECT_EQ(o.transform().localPosition, (Vec3{1, 2, 5}));
    EXPECT_EQ(o.transform().localScale, (Vec3{5, 6, 3}));
    // Only the alpha is new; red, green and blue are still those set by chgColorI.
    EXPECT_EQ(image.color, (engine::Color{1, 128.0f / 255.0f, 0, 0.25f}));
    libSprite::chgPosWH(&o, {3, 4, 0}, {64, 32});
    EXPECT_EQ(o.transform().size, (Vec2{64, 32}));
}

TEST_F(LibSpriteTest, TextColoursAndMissingPartsAreLogged) {
    engine::ui::Text* text = libSprite::createTextObj(nullptr, {1, 2, 3}, "hello");
    ASSERT_TRUE(text);
    GameObject& t = text->gameObject();
    EXPECT_EQ(t.name(), "test_text");
    EXPECT_EQ(t.transform().size, (Vec2{640, 240}));
    // A new text object has a z scale of 0, not 1.
    EXPECT_EQ(t.transform().localScale, (Vec3{1, 1, 0}));
    EXPECT_EQ(t.transform().localPosition, (Vec3{1, 2, 3}));
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_EQ(text->text, "hello");
    EXPECT_EQ(text->font, engine::ui::fonts::kDefaultFamily);

    libSprite::chgTColorI(&t, 0, 51, 255, 1);
    libSprite::chgTAlpha(&t, 0.5f);
    EXPECT_FLOAT_EQ(text->color.g, 51.0f / 255.0f);
    EXPECT_EQ(text->color.b, 1);
    EXPECT_EQ(text->color.a, 0.5f);

    LogCapture log;
    // The missing component is reported with the object's name, and the call returns instead of
    // failing.
    libSprite::chgAlpha(&t, 0.1f); // a text object has no image
    libSprite::chgPos(nullptr, Vec3{});
    EXPECT_EQ(log.count(engine::LogLevel::Error, "libSprite.chgAlpha: test_text has no image"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "libSprite.chgPos: no object"), 1);
}

TEST_F(LibSpriteTest, AlphaTweenStartsFromTheCurrentAlphaOrTheGivenOne) {
    GameObject& o = sized("o", {10, 10});
    auto& image = o.addComponent<engine::ui::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.8f};

    // A start of -1 means the current alpha, so nothing jumps before the first frame.
    libSprite::chgTwAlpha(&o, -1, 0, 0.3f);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);
    frames(1, 0.15f); // half way with the default out-quad ease: 3/4 of the change
    // Three quarters of the way from 0.8 to 0 leaves 0.2.
    EXPECT_NEAR(image.color.a, 0.2f, 1e-4f);
    // The tween writes alpha alone. If it wrote a whole colour remembered from its start, the
    // white set here would be lost by the last frame.
    libSprite::chgColor(&o, {1, 1, 1, image.color.a}); // a colour change meanwhile stays
    frames(1, 0.15f);
    EXPECT_EQ(image.color, (engine::Color{1, 1, 1, 0}));

    libSprite::chgTwAlpha(&o, 0, 1, 0.3f);
    // A given start alpha is applied at once, before any frame has run.
    EXPECT_EQ(image.color.a, 0);
    frames(2, 0.15f);
    EXPECT_EQ(image.color.a, 1);
}

TEST_F(LibSpriteTest, MoveAndScaleTweensEndAtZeroDepth) {
    GameObject& o = sized("o", {10, 10});
    o.transform().localPosition = {0, 0, 5};
    o.transform().localScale = {1, 1, 3};
    o.transform().localEulerAngles = {0, 0, 45};

    // Without a start point the move begins at the current position. The 99 in the target is not
    // used: the depth ends at 0.
    libSprite::chgTwMove(&o, std::nullopt, {10, 20, 99}, 0.5f);
    libSprite::chgTwScale(&o, Vec3{2, 2, 2}, {3, 3, 3}, 0.5f);
    // The start scale is applied at once to x and y only; z keeps its 3 until the tween runs.
    EXPECT_EQ(o.transform().localScale, (Vec3{2, 2, 3}));
    libSprite::chgTwRotate(&o, -1, 90, 0.5f);
    frames(1, 0.25f);
    // A start of -1 takes the current angle of 45. Half the time covers three quarters of the 45
    // degrees left, giving 78.75.
    EXPECT_NEAR(o.transform().localEulerAngles.z, 45 + 45 * 0.75f, 1e-3f);
    frames(1, 0.25f);
    EXPECT_EQ(o.transform().localPosition, (Vec3{10, 20, 0}));
    EXPECT_EQ(o.transform().localScale, (Vec3{3, 3, 0}));
    EXPECT_EQ(o.transform().localEulerAngles, (Vec3{0, 0, 90}));

    libSprite::chgTwMove(&o, Vec3{1, 2, 3}, {10, 20, 99}, 0.5f);
    // Unlike the start scale above, a given start position sets the depth to 0 straight away.
    EXPECT_EQ(o.transform().localPosition, (Vec3{1, 2, 0}));
    // With no object there is nothing to run, so the returned tween is inactive.
    EXPECT_FALSE(libSprite::chgTwAlpha(nullptr, -1, 0, 1).isActive());
}

TEST_F(LibSpriteTest, CopiesArePlacedWhereAsked) {
    GameObject& parent = GameObject::create("parent");
    GameObject& src = sized("src", {30, 40});
    src.transform().localScale = {2, 2, 2};
    src.transform().localEulerAngles = {0, 0, 30};
    src.addComponent<engine::ui::Image>().color = {1, 0, 0, 1};
    GameObject::create("kid", &src);

    // The copy takes size, image and children from the source, but its scale and rotation are
    // reset, so the source gets values that differ from the defaults.
    GameObject* copy = libObj::duplicatePrefab(&src, "twin", {5, 6, 7}, &parent);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "twin");
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_EQ(copy->transform().localPosition, (Vec3{5, 6, 7}));
    EXPECT_EQ(copy->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(copy->transform().localEulerAngles, (Vec3{0, 0, 0}));
    EXPECT_EQ(copy->transform().size, (Vec2{30, 40}));
    EXPECT_TRUE(copy->findChild("kid"));
    EXPECT_EQ(copy->getComponent<engine::ui::Image>()->color, (engine::Color{1, 0, 0, 1}));

    GameObject& loose = GameObject::create("loose");
    // The object starts with no parent and no image. The call supplies both, and the rectangle's
    // first pair becomes the position, its second the size.
    libSprite::pushImgInit(&loose, &parent, CRect(10, 20, 64, 32), {0, 1, 0, 1});
    EXPECT_EQ(loose.parent(), &parent);
    EXPECT_EQ(loose.transform().localPosition, (Vec3{10, 20, 0}));
    EXPECT_EQ(loose.transform().size, (Vec2{64, 32}));
    EXPECT_EQ(loose.getComponent<engine::ui::Image>()->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(LibSpriteTest, APulseGrowsFadesAndGoes) {
    GameObject& star = sized("star", {50, 50});
    star.transform().localScale = {3, 3, 1};
    star.addComponent<engine::ui::Image>();
    libSprite::addEffect(&star);
    GameObject* copy = star.findChild("star_copy");
    ASSERT_TRUE(copy);
    // The copy hangs below the star, so its own scale starts at 1 and not at the star's 3, which
    // already applies through the parent.
    EXPECT_EQ(copy->transform().localScale, (Vec3{1, 1, 1}));
    auto* group = copy->getComponent<engine::ui::CanvasGroup>();
    ASSERT_TRUE(group);

    frames(2, 0.25f);
    // After half a second the values fit an out-quad run of one second, three quarters done: scale
    // 1 to 1.2 gives 1.15, alpha 1 to 0 gives 0.25.
    EXPECT_NEAR(copy->transform().localScale.x, 1.15f, 1e-3f);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-3f);
    frames(2, 0.25f);
    // The copy is gone after a full second, so from here only the star may be read, not the copy
    // or group pointers.
    EXPECT_EQ(star.childCount(), 0u);
    EXPECT_EQ(star.transform().localScale, (Vec3{3, 3, 1}));
}

} // namespace
