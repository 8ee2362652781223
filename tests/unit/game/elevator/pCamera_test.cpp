/*
 * Runs the camera view of the car against a fake camera service that records each request made to
 * it. Showing the view starts a chain of permission, query and camera starts, which needs frames
 * to run, so the tests show the view, let frames pass and compare the recorded calls in order. The
 * fake can also refuse access, fail a start, lose a device or hold its answers back. With held
 * answers the tests reach the moments in which a switch, a stop or the end of the view meets a
 * start that is not finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CameraView.h"
#include "engine/core/World.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "game/elevator/pCamera.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/title/FakeCameraFixture.h"

namespace {

using engine::LogLevel;
using engine::services::Camera;
using engine::services::FakeCamera;
using Calls = std::vector<std::string>;

// The camera view beside a background in its holder, as the car has it, over a
// fake camera with two devices of different sizes.
class CameraBackground : public FakeCameraFixture {
protected:
    void SetUp() override {
        FakeCameraFixture::SetUp();
        cam->addDevice("cam1", 640, 480);
        cam->addDevice("cam2", 1280, 720);
        engine::GameObject& view = engine::GameObject::create("view");
        background = &engine::GameObject::create("pBg", &view);
        camera = &content::buildCameraView(*background);
    }
    // Shows the object, as the elevator does in the camera mode, and lets the start run.
    void show(int n = 5) {
        // The five frames let permission, the first start and the switch to the second camera
        // finish; a test that wants to look in between passes fewer.
        camera->gameObject().setActive(true);
        frames(n);
    }
    // Gives 0 while the panel has no picture. The two devices differ in width, so the width tells
    // whose picture is shown.
    int shownWidth() const {
        auto* panel = camera->previewPanel.get();
        return panel->texture ? panel->texture->width() : 0;
    }
    // The calls since the last look.
    Calls newCalls() {
        // Each look moves the mark forward, so a call is reported once. Tests also use it just to
        // drop the calls of the start.
        Calls out(cam->calls.begin() + long(seen), cam->calls.end());
        seen = cam->calls.size();
        return out;
    }

    engine::GameObject* background = nullptr;
    pCamera* camera = nullptr;
    std::size_t seen = 0;
};

TEST_F(CameraBackground, TheViewHangsBesideTheBackgroundHiddenWithNothingToDraw) {
    EXPECT_EQ(&camera->gameObject().parent()->child(background->siblingIndex() + 1), &camera->gameObject());
    EXPECT_FALSE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->getCamImage(), camera->previewPanel.get());
    EXPECT_FALSE(camera->previewPanel->enabled());
    frames(3);
    EXPECT_TRUE(cam->calls.empty()); // nothing is asked before the object is shown
}

TEST_F(CameraBackground, WithTwoCamerasTheSecondIsShownAndTheNextSwitchShowsTheFirst) {
    show();
    // The start opens the first camera and then switches on to the next, so cam1 is opened and
    // closed before cam2 stays.
    EXPECT_EQ(newCalls(), (Calls{"permission", "open cam1", "close cam1", "open cam2"}));
    EXPECT_EQ(log.count(LogLevel::Info, "Started camera preview with resolution 640x480"), 1);
    EXPECT_EQ(shownWidth(), 1280);
    EXPECT_TRUE(camera->previewPanel->enabled());
    EXPECT_FLOAT_EQ(camera->previewAspectFitter->aspectRatio(), 1280.0f / 720);
    EXPECT_FALSE(camera->_stop_flg);

    // The switch goes to the next device in turn and from the last back to the first. The argument
    // does not pick the device: the same 1 opens cam1 here and cam2 in the last test.
    camera->act_ChangeCamera(1);
    frames(1);
    EXPECT_EQ(newCalls(), (Calls{"close cam2", "open cam1"}));
    EXPECT_EQ(shownWidth(), 640);
    EXPECT_FLOAT_EQ(camera->previewAspectFitter->aspectRatio(), 640.0f / 480);
}

TEST_F(CameraBackground, WithOneCameraTheSameCameraIsStoppedAndStartedAgain) {
    // SetUp has already added two devices, so the world and the fake are built anew, and cam and
    // camera are set to the new objects. Nothing has been read yet, so seen is still 0 and fits
    // the new fake.
    engine::World::reset();
    cam = &installFake<Camera, FakeCamera>();
    cam->addDevice("only");
    engine::GameObject& view = engine::GameObject::create("view");
    camera = &content::buildCameraView(engine::GameObject::create("pBg", &view));
    show();
    // With a single device the next one in turn is the same, so it is closed before it is opened
    // again.
    EXPECT_EQ(newCalls(), (Calls{"permission", "open only", "close only", "open only"}));
    EXPECT_TRUE(Camera::get().running("only"));
}

TEST_F(CameraBackground, StoppingTwiceStopsOnceAndTheNextSwitchStartsWithoutStoppingAgain) {
    show();
    newCalls();
    camera->stop_Camera();
    camera->stop_Camera();
    frames(1);
    // The second stop finds the camera stopped already and makes no call.
    EXPECT_EQ(newCalls(), (Calls{"close cam2"}));
    EXPECT_TRUE(camera->_stop_flg);
    EXPECT_EQ(shownWidth(), 1280); // the last picture stays on the panel

    camera->act_ChangeCamera(0);
    frames(1);
    // No close comes before this open, because the stop has already closed cam2.
    EXPECT_EQ(newCalls(), (Calls{"open cam1"}));
    EXPECT_FALSE(camera->_stop_flg);
}

TEST_F(CameraBackground, RefusedAccessMakesNoQueryAndEverySwitchEndsAtOnce) {
    cam->granted = false;
    show();
    EXPECT_EQ(log.count(LogLevel::Error, "User did not grant camera permissions"), 1);
    // Without access the list of devices is never asked for, so later switches and stops have
    // nothing to work on.
    EXPECT_FALSE(camera->query.has_value());
    camera->act_ChangeCamera(0);
    camera->stop_Camera();
    camera->act_ChangeCamera(1);
    frames(3);
    EXPECT_EQ(newCalls(), (Calls{"permission"}));
    EXPECT_FALSE(camera->previewPanel->enabled());
}

TEST_F(CameraBackground, ACameraThatFailsToStartLeavesThePreviousPicture) {
    cam->failing.insert("cam2");
    show();
    EXPECT_EQ(newCalls(), (Calls{"permission", "open cam1", "close cam1", "open cam2"}));
    // The width is that of cam1: its picture stays although cam1 itself has been closed.
    EXPECT_EQ(shownWidth(), 640);
    EXPECT_EQ(log.count(LogLevel::Warning, "camera: cam2 did not start: busy; the picture stays as it was"),
              1);
    camera->act_ChangeCamera(1); // nothing retried on its own; the next switch works
    frames(1);
    // There is no close first, since cam2 never ran.
    EXPECT_EQ(newCalls(), (Calls{"open cam1"}));
    EXPECT_TRUE(Camera::get().running("cam1"));
}

TEST_F(CameraBackground, ACameraThatVanishesIsLoggedOnceAndThePictureAndFramesGoOn) {
    show();
    // Kept to compare the object itself: the panel must go on showing the same texture, not an
    // equal one.
    const auto* texture = camera->previewPanel->texture.get();
    cam->vanish("cam2");
    // Thirty frames show that the loss is logged once and not again in each frame.
    frames(30);
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "camera: cam2 stopped sending pictures: unplugged; its last picture stays"),
              1);
    EXPECT_EQ(camera->previewPanel->texture.get(), texture);
    camera->act_ChangeCamera(1);
    frames(1);
    EXPECT_EQ(shownWidth(), 640);
}

TEST_F(CameraBackground, TheStartRunsOnceEvenWhenTheObjectIsShownAgain) {
    show();
    camera->gameObject().setActive(false);
    frames(1);
    show();
    // Counts over all calls since the beginning, so a second start after the object is shown again
    // would be seen.
    EXPECT_EQ(std::count(cam->calls.begin(), cam->calls.end(), "permission"), 1);
}

TEST_F(CameraBackground, AnswersAfterTheComponentIsGoneDoNothing) {
    // With hold set, the fake keeps its answers until release(), so the permission can be answered
    // after the view is gone.
    cam->hold = true;
    show();
    EXPECT_EQ(newCalls(), (Calls{"permission"}));
    engine::destroy(camera->gameObject());
    frames(1);
    cam->release();
    frames(3);
    EXPECT_TRUE(newCalls().empty());
}

TEST_F(CameraBackground, GoingWhileACameraStartsStopsThatCamera) {
    cam->hold = true;
    show(1);
    // Answers the permission only. Since hold stays set, the start of cam1 that follows is held in
    // its turn.
    cam->release();
    frames(1); // access granted; the first camera is starting and held
    EXPECT_EQ(newCalls(), (Calls{"permission", "open cam1"}));
    engine::destroy(camera->gameObject());
    frames(1);
    cam->release();
    frames(3);
    // The view is gone before its camera has started, yet that camera must still be closed, or it
    // would be left running with no owner.
    EXPECT_EQ(newCalls(), (Calls{"close cam1"}));
    EXPECT_FALSE(Camera::get().running("cam1"));
}

// The elevator may switch again before a slow camera has started: the switches run
// one after another, and exactly the camera on the panel is left running.
TEST_F(CameraBackground, SwitchesAskedForDuringAStartRunInTurnLeavingOneCameraRunning) {
    show();
    newCalls();
    cam->hold = true;
    camera->stop_Camera();
    camera->act_ChangeCamera(0); // starts cam1, held
    camera->act_ChangeCamera(1); // waits for it
    camera->stop_Camera();       // waits as well
    frames(2);
    // Only the first switch has reached the camera; the second switch and the stop have made no
    // call yet.
    EXPECT_EQ(newCalls(), (Calls{"close cam2", "open cam1"}));
    // Cleared before the release, so that the starts still waiting in line are answered without
    // being held again.
    cam->hold = false;
    cam->release();
    frames(3);
    // The waiting requests run in the order they were made. The stop came last, so cam2 is opened
    // and closed again and no camera is left running.
    EXPECT_EQ(newCalls(), (Calls{"close cam1", "open cam2", "close cam2"}));
    EXPECT_FALSE(Camera::get().running("cam1"));
    EXPECT_FALSE(Camera::get().running("cam2"));
    EXPECT_TRUE(camera->_stop_flg);
}

} // namespace
