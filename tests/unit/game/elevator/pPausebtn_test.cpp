// The option buttons of the real panel: a press plays the hit animation, then steps
// the pattern (wrapping), shows its picture, sets the slot and calls back.
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "game/elevator/pPausebtn.h"
#include "game/toolkit/paramValue.h"

namespace {

using OPT = paramValue::OPT;

class OptionButton : public PanelFixture {
protected:
    /// Opens the panel and rebinds button opt to a callback that records each pattern.
    pPausebtn& bound(int opt) {
        open();
        pPausebtn& button = *panel->scp_optd[opt];
        button.init(opt, [this](int n) { heard.push_back(n); });
        return button;
    }
    std::vector<int> heard;
};

TEST_F(OptionButton, APressStepsAfterTheHitAnimationAndWrapsToTheFirstPattern) {
    paramSave::OptBg(2);
    pPausebtn& button = bound(OPT::bg_chg);
    ASSERT_EQ(button.sele_max, 3);
    EXPECT_EQ(spriteOf(*button._chg_obj), "S2_Icon_Background_C");

    tap("opt_bg_chg");
    EXPECT_EQ(stateOf(button.gameObject()), "Press");
    EXPECT_EQ(paramSave::OptBg(), 2) << "nothing changes before the animation has run";
    EXPECT_TRUE(heard.empty());
    settle();
    EXPECT_EQ(button.now_select, 0);
    EXPECT_EQ(paramSave::OptBg(), 0);
    EXPECT_EQ(spriteOf(*button._chg_obj), "S2_Icon_Background_A");
    EXPECT_EQ(heard, std::vector<int>{0});
    EXPECT_EQ(soundsOf("se_ui_ok2"), 1) << "the panel plays the press sound";
}

TEST_F(OptionButton, InTheCameraModeTheBackgroundStepsFromTheCameraToTheFirstScenery) {
    paramDat::mode_camera = true;
    paramDat::_camera_num = 1;
    paramSave::CamCheck(3); // the elevator stores the camera when it starts in the camera mode
    pPausebtn& button = bound(OPT::bg_chg);
    EXPECT_EQ(button.sele_max, 4);
    EXPECT_EQ(spriteOf(*button._chg_obj), "S2_Icon_Background_D");
    tap("opt_bg_chg");
    settle();
    EXPECT_EQ(paramSave::CamCheck(), 0);
    EXPECT_EQ(paramSave::OptBg(), 0);
    EXPECT_EQ(heard, std::vector<int>{0});
}

TEST_F(OptionButton, AStoredPatternBeyondTheCountShowsTheFirstAndTheNextPressStoresTheSecond) {
    paramSave::dSet(paramSave::OTHERD_CAM_CHECK, 4); // two cameras once, one now
    paramDat::mode_camera = true;
    paramDat::_camera_num = 1;
    pPausebtn& button = bound(OPT::bg_chg);
    EXPECT_EQ(button.now_select, 0);
    EXPECT_EQ(spriteOf(*button._chg_obj), "S2_Icon_Background_A");
    EXPECT_EQ(paramSave::CamCheck(), 4) << "showing is not storing";
    tap("opt_bg_chg");
    settle();
    EXPECT_EQ(paramSave::CamCheck(), 1);
}

TEST_F(OptionButton, EveryPressAddsItsOwnStep) {
    pPausebtn& button = bound(OPT::effect);
    tap("opt_effect");
    tap("opt_effect"); // while the first press still plays
    settle();
    EXPECT_EQ(button.now_select, 2);
    EXPECT_EQ(paramSave::OptEfc(), 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(OptionButton, TheAnnouncementSwitchShowsItsTextPictureForEachPattern) {
    pPausebtn& button = bound(OPT::announce);
    ASSERT_EQ(button.obj_patset.size(), 2u);
    EXPECT_TRUE(button.obj_patset[0]->activeSelf());
    EXPECT_FALSE(button.obj_patset[1]->activeSelf());
    tap("opt_announce");
    settle();
    EXPECT_EQ(paramSave::OptAnnounce(), paramValue::O_ANNOUNCE::off);
    EXPECT_FALSE(button.obj_patset[0]->activeSelf());
    EXPECT_TRUE(button.obj_patset[1]->activeSelf());
}

TEST_F(OptionButton, EveryButtonHasAPictureForEachOfItsPatterns) {
    paramDat::mode_camera = true;
    paramDat::_camera_num = 2; // the background's largest count
    open();
    for (int opt = 0; opt < OPT::max; ++opt) {
        const pPausebtn& button = *panel->scp_optd[opt];
        SCOPED_TRACE(button.gameObject().name());
        int pictures = int(button.obj_patset.size());
        for (const auto& sprite : button.img_btnset)
            pictures += sprite != nullptr;
        EXPECT_GE(pictures, button.sele_max);
    }
}

// Each row of the option table reaches the panel: a button of its name standing for it,
// which steps through the row's patterns and keeps them in the row's slot.
TEST_F(OptionButton, EveryOptionOfTheTableHasAButtonThatKeepsItsPatternsInItsSlot) {
    open();
    for (int opt = 0; opt < OPT::max; ++opt) {
        SCOPED_TRACE(paramValue::OPT_NAME[opt]);
        ASSERT_TRUE(panel->scp_optd[opt]);
        const pPausebtn& button = *panel->scp_optd[opt];
        EXPECT_EQ(button.gameObject().name(), std::string("opt_") + paramValue::OPT_NAME[opt]);
        EXPECT_EQ(button.now_opt, opt);
        EXPECT_EQ(button.sele_max, paramValue::OPTBTN_PAT_MAX[opt]);
        paramDat::optD_set(opt, button.sele_max - 1);
        EXPECT_EQ(paramSave::dGet(paramSave::OPT_SLOT[opt]), button.sele_max - 1);
    }
}

} // namespace
