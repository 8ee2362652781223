// The options panel as a whole: one option button per frame, the idle ring and the
// closing by itself, the volume gauge, and the two ways out (close flushes the
// settings to disk, the way to the title does not).
#include <filesystem>

#include "PanelFixture.h"
#include "engine/app/Prefs.h"
#include "engine/audio/Audio.h"
#include "game/elevator/pPausebtn.h"
#include "game/toolkit/libSprite.h"
#include "game/toolkit/paramValue.h"

namespace {

using OPT = paramValue::OPT;
using Panel = PanelFixture;

// The marker moves 48 units to the right per level, from x = -40 at level 0 to x = 200 at level 5.
engine::Vec3 flagAt(const ManagerOption& p) { return p.obj_flag_other->transform().localPosition; }

TEST_F(Panel, IsBuiltSwitchedOffAndOpensWithItsLoopRunning) {
    build();
    EXPECT_FALSE(panel->nowOptAct());
    panel->optOn();
    EXPECT_TRUE(panel->nowOptAct());
    EXPECT_EQ(panel->close_count, 0);
    fingerFrames(1);
    EXPECT_GT(panel->close_count, 0) << "the idle count runs from the first frame";
}

TEST_F(Panel, TwoFingersBeganInOneFrameOnButtons3And5OnlyButton3Reacts) {
    open();
    // Both fingers are down before the frame runs, so the panel sees two new touches at once and
    // must act on one only. The untouched background setting and the single sound show that the
    // second was ignored.
    down(0, "opt_ev_openclose");
    down(1, "opt_bg_chg");
    fingerFrames(1);
    up(0);
    up(1);
    settle();
    EXPECT_EQ(paramSave::OptOpen(), 1);
    EXPECT_EQ(paramSave::OptBg(), 0);
    EXPECT_EQ(soundsOf("se_ui_ok2"), 1);
}

TEST_F(Panel, AFingerRestingOnThePanelDoesNotHoldItOpen) {
    open();
    downOnBoard(0);
    // This frame uses up the beginning of the touch. The finger stays down from here on, and a
    // resting finger does not restart the idle count.
    fingerFrames(1);
    seconds(10);
    EXPECT_NEAR(panel->_img_close_waku->fillAmount, 0.5f, 0.002f) << "the ring is half full after 10 s";
    EXPECT_EQ(soundsOf("se_ui_back"), 0);
    // 19.9 s in all, just short of the limit of 20 s; the next step takes it to 20.1 s.
    seconds(9.9f);
    EXPECT_EQ(soundsOf("se_ui_back"), 0);
    seconds(0.2f);
    EXPECT_EQ(soundsOf("se_ui_back"), 1) << "20 s after the last new touch";
    EXPECT_NE(stateOf(*panel->btn_close), "Idle") << "the close button's press plays";
    // The flag is set while the panel is closing and has to be cleared by the end, or the next
    // opening would start blocked.
    EXPECT_TRUE(panel->waitFlg());
    settle();
    EXPECT_FALSE(panel->nowOptAct());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel->close_count, 0);
    EXPECT_FALSE(panel->waitFlg()) << "the next opening runs at once";
}

TEST_F(Panel, ANewTouchStartsTheIdleTimeAgain) {
    open();
    seconds(15);
    downOnBoard(0);
    fingerFrames(1);
    up(0);
    fingerFrames(1);
    EXPECT_LT(panel->close_count, 0.05f);
    EXPECT_LT(panel->_img_close_waku->fillAmount, 0.01f);
    // 30 s have passed since the opening, well over the limit of 20 s, but only 15 s since the
    // touch.
    seconds(15);
    EXPECT_TRUE(panel->nowOptAct());
}

TEST_F(Panel, TheLevelAreasSetTheGaugeTheMarkerTheSlotAndTheOutput) {
    open();
    tap("hit_volf_0");
    // The gauge shows the level divided by 5, so level 0 empties it and level 5 fills it.
    EXPECT_FLOAT_EQ(panel->img_gauge_other->fillAmount, 0);
    EXPECT_EQ(flagAt(*panel), (engine::Vec3{-40, -14, 0}));
    EXPECT_EQ(paramDat::volOther_get(), 0);
    EXPECT_FLOAT_EQ(engine::audio::masterVolume(), 0);
    tap("hit_volf_5");
    EXPECT_FLOAT_EQ(panel->img_gauge_other->fillAmount, 1);
    EXPECT_EQ(flagAt(*panel), (engine::Vec3{200, -14, 0}));
    EXPECT_EQ(paramDat::volOther_get(), 5);
    EXPECT_FLOAT_EQ(engine::audio::masterVolume(), 1);
    // One sound per tap, counted even for the tap that turned the output down to zero.
    EXPECT_EQ(soundsOf("se_ui_ok2"), 2);
}

TEST_F(Panel, BuildingShowsTheStoredLevelWithoutStoringIt) {
    // Level 3 in memory only: a store of the level would reach the preference store.
    libSave::other_data[paramSave::OTHERD_VOL_OTHER] = 3;
    build();
    // 3 / 5 = 0.6, and the marker stands at -40 + 3 * 48 = 104.
    EXPECT_FLOAT_EQ(panel->img_gauge_other->fillAmount, 0.6f);
    EXPECT_EQ(flagAt(*panel).x, 104);
    // The preference store still holds 5, so showing the level did not write it back.
    EXPECT_EQ(engine::Prefs::get().getInt("other_data211"), 5);
}

TEST_F(Panel, ClosingFlushesEverySlotToDisk) {
    open();
    // One changed setting gives the flush a value to prove itself with: slot 103 must read 1 after
    // the reopening.
    tap("opt_ev_button");
    settle();
    tap("btn_close");
    EXPECT_EQ(soundsOf("se_ui_back"), 1);
    EXPECT_TRUE(panel->nowOptAct()) << "the press animation plays first";
    settle();
    EXPECT_FALSE(panel->nowOptAct());
    EXPECT_EQ(closed, 1);

    reopen(); // what the next run of the toy finds on disk
    // Slots that were never touched must be there too, since closing writes the whole store and
    // not only what changed.
    for (int i = 0; i < paramSave::all_max; ++i)
        ASSERT_TRUE(engine::Prefs::get().hasKey("other_data" + std::to_string(i))) << i;
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(engine::Prefs::get().hasKey("time_data" + std::to_string(j))) << j;
    EXPECT_EQ(engine::Prefs::get().getInt("other_data103"), 1);
}

TEST_F(Panel, LeavingForTheTitleDoesNotFlushButKeepsTheChangeInMemory) {
    open();
    // The door design goes into slot 102, whose key is looked for on disk at the end.
    tap("opt_ev_door");
    settle();
    tap("btn_btitle");
    settle();
    EXPECT_TRUE(libSceneFade::Instance()->IsFading());
    EXPECT_EQ(closed, 0) << "the panel is not closed on the way out";
    seconds(0.5f);
    ASSERT_NE(engine::World::get().findByName("title"), nullptr) << "the title scene loaded";
    // The change has to survive the scene change in memory, because the title scene runs in the
    // same process.
    EXPECT_EQ(paramSave::OptDoor(), 1);

    reopen();
    // The key is missing altogether, which shows that nothing was written for this slot on the way
    // out.
    EXPECT_FALSE(engine::Prefs::get().hasKey("other_data102"));
}

TEST_F(Panel, ReopeningFindsTheLoopRunningAndTheButtonsAtRest) {
    open();
    tap("btn_close");
    settle();
    ASSERT_FALSE(panel->nowOptAct());
    panel->optOn();
    fingerFrames(1);
    // The panel was switched off right after this button's press, so its animator must be back at
    // rest, with b_On cleared, when the panel shows again.
    EXPECT_EQ(stateOf(*panel->btn_close), "Idle");
    EXPECT_FALSE(panel->btn_close->getComponent<engine::anim::Animator>()->getBool("b_On"));
    // A button that still answers shows that the wait set by the closing is over.
    tap("opt_item");
    settle();
    EXPECT_EQ(paramSave::OptItem(), 1);
}

TEST_F(Panel, ShowsOnlyTheVariantsOfTheLaunchLanguage) {
    // The language has to be set before the panel is built, because the build decides which
    // variants stay.
    gmDat::now_lang_jp = true;
    build();
    fingerFrames(1); // the other variants go at the end of the frame
    int jp = 0, en = 0;
    for (engine::GameObject* obj : libSprite::treeList(panel->gameObject(), true)) {
        jp += obj->name() == "Jp";
        en += obj->name() == "En";
    }
    // The lower bound makes sure that the tree really was searched; an empty one would pass the
    // check for En on its own.
    EXPECT_GT(jp, 8);
    EXPECT_EQ(en, 0);
}

} // namespace
