#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TitleScene.h"
#include "engine/core/World.h"
#include "engine/services/FakeCamera.h"
#include "engine/ui/Image.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/title/CBNativeDialog.h"
#include "game/title/ManagerTitle.h"
#include "game/title/pParentGate.h"
#include "game/title/pTCameraBtn.h"
#include "game/toolkit/gmDat.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/settings/SceneFixture.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {

using engine::services::Camera;
using engine::services::FakeCamera;
using Calls = std::vector<std::string>;

// The title scene as its builder makes it, on a first run (see SceneFixture), with
// a fake camera with one device whose answers wait until released. No scene flow
// exists here, so leaving ends at the request to change scene.
class TitleFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        cam = &installFake<Camera, FakeCamera>();
        cam->addDevice("cam1");
        cam->hold = true;
    }
    void TearDown() override {
        Camera::install(nullptr);
        SceneFixture::TearDown();
    }
    ManagerTitle& build() {
        content::buildTitle();
        manager = engine::World::get().findObjectOfType<ManagerTitle>();
        fingerFrames(2);
        return *manager;
    }
    pTCameraBtn::CAM_STEP step() const { return manager->pTCamBtn->nowStep(); }

    LogCapture log;
    FakeCamera* cam = nullptr;
    ManagerTitle* manager = nullptr;
};

TEST_F(TitleFixture, APressDuringARunningCheckChangesNothingAndTheAnswerStillCounts) {
    build();
    tap("btn_camera");
    fingerFrames(30);
    ASSERT_EQ(step(), pTCameraBtn::check);
    tap("btn_camera");
    fingerFrames(30);
    EXPECT_EQ(step(), pTCameraBtn::check);
    EXPECT_EQ(cam->calls, Calls{"permission"}); // one check only
    EXPECT_FALSE(manager->waitFlg());           // the press did not leave the title stopped
    cam->release();
    fingerFrames(3);
    cam->release();
    fingerFrames(3);
    EXPECT_EQ(step(), pTCameraBtn::on);
    EXPECT_EQ(paramSave::CamCheck(), 1);
    EXPECT_FALSE(manager->dup_pCam);
}

TEST_F(TitleFixture, StartDuringACheckLeavesWithTheCameraModeOffAndSaves) {
    paramSave::CamCheck(3); // the elevator was last left in the camera mode
    build();
    ASSERT_EQ(step(), pTCameraBtn::check);
    tap("btn_start");
    fingerFrames(40);
    EXPECT_FALSE(paramDat::mode_camera);
    EXPECT_TRUE(manager->waitFlg()); // stopped until the scene goes
    reopen();                        // what is on disk
    EXPECT_EQ(engine::Prefs::get().getInt("other_data212", -1), 3);
}

TEST_F(TitleFixture, TheCameraStepStoresOnlyChangesToOnOrOffAndShowsTheStepInTheLanguage) {
    gmDat::now_lang_jp = true;
    build();
    pTCameraBtn& button = *manager->pTCamBtn;
    struct Case {
        pTCameraBtn::CAM_STEP to;
        int stored; // -1: the slot as it was (7 is set before each step)
        const char* caption;
        const char* icon;
    };
    const Case cases[] = {
        {pTCameraBtn::check, -1, "S1_Btn_Camera2_Jp", "S1_Btn_Camera2_Icon"},
        {pTCameraBtn::on, 1, "S1_Btn_Camera3_Jp", "S1_Btn_Camera3_Icon"},
        {pTCameraBtn::on, -1, "S1_Btn_Camera3_Jp", "S1_Btn_Camera3_Icon"}, // no change: not stored
        {pTCameraBtn::off, 0, "S1_Btn_Camera1_Jp", "S1_Btn_Camera1_Icon"},
        {pTCameraBtn::none, -1, "S1_Btn_Camera1_Jp", "S1_Btn_Camera1_Icon"}, // pictures stay
        {pTCameraBtn::off, 0, "S1_Btn_Camera1_Jp", "S1_Btn_Camera1_Icon"},   // after none: a change
    };
    for (const Case& c : cases) {
        paramSave::CamCheck(7);
        button.stepChg(c.to);
        EXPECT_EQ(paramSave::CamCheck(), c.stored < 0 ? 7 : c.stored) << pTCameraBtn::stepName(c.to);
        EXPECT_EQ(button.img_msg->sprite->name, c.caption) << pTCameraBtn::stepName(c.to);
        EXPECT_EQ(button.img_icon->sprite->name, c.icon) << pTCameraBtn::stepName(c.to);
    }
}

// The gate's rules at the touch level: a tap on the board between its keys counts
// for nothing, every finger that lands counts, and the first wrong one ends it.
TEST_F(TitleFixture, TheGateIgnoresTheBoardBetweenItsKeysButCountsEveryFinger) {
    build();
    pParentGate& gate = *manager->_pGate;
    tap("btn_webpage");
    ASSERT_TRUE(gate.isOpen());
    const std::string digits = std::to_string(gate.number());
    const engine::Vec2 a = screenAt("gate_key1"), b = screenAt("gate_key6");
    engine::Input::fingerDown(0, {(a.x + b.x) / 2, (a.y + b.y) / 2}); // the gap between the rows
    fingerFrames(1);
    engine::Input::fingerUp(0, {0, 0});
    fingerFrames(1);
    for (char d : digits)
        tap(std::string("gate_key") + d);
    tap("gate_ok");
    EXPECT_FALSE(gate.isOpen());
    EXPECT_TRUE(CBNativeDialog::showing()); // the question, for the grown-up
    CBNativeDialog::Instance()->dismiss();

    fingerFrames(200); // past the rest a pass does not need, to be sure
    tap("btn_webpage");
    ASSERT_TRUE(gate.isOpen());
    const std::string next = std::to_string(gate.number());
    // Wrong whichever of the two fingers counts first: neither the first digit nor the second.
    char wrong = '0';
    while (wrong == next[0] || wrong == next[1])
        ++wrong;
    engine::Input::fingerDown(0, screenAt(std::string("gate_key") + next[0]));
    engine::Input::fingerDown(1, screenAt(std::string("gate_key") + wrong));
    fingerFrames(1);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_FALSE(CBNativeDialog::showing());
}

} // namespace
