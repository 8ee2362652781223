/*
 * Runs the camera check against a fake camera and records how it answers. make() puts the check on
 * an object and sets its two callbacks, each of which adds a word to `answers`; stepping frames
 * then takes it through the permission request and the device check. The cases compare those words
 * with the calls the fake received, the stored camera count and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/settings/paramDat.h"
#include "game/title/pCamChk.h"
#include "unit/game/title/FakeCameraFixture.h"

namespace {

using engine::LogLevel;
using Calls = std::vector<std::string>;

// A check made as the title makes it, over a fake camera, recording its answers.
class CameraCheckTest : public FakeCameraFixture {
protected:
    void SetUp() override {
        FakeCameraFixture::SetUp();
        // The count outlives the check that wrote it, so it is cleared before and after each test.
        paramDat::_camera_num = 0;
    }
    void TearDown() override {
        FakeCameraFixture::TearDown();
        paramDat::_camera_num = 0;
    }
    pCamChk& make() {
        check = &engine::GameObject::create("pcam").addComponent<pCamChk>();
        check->end_cb = [this] { answers.push_back("granted"); };
        check->error_cb = [this](pCamChk::REFUSAL why) {
            // Indexed by the REFUSAL value, so the order here must follow that enum.
            static const char* const names[] = {"refused", "no camera", "cannot open"};
            answers.push_back(names[why]);
        };
        return *check;
    }
    bool warned(const std::string& part) const {
        for (auto& [level, msg] : log.lines)
            if (level == LogLevel::Warning && msg.find(part) != std::string::npos) return true;
        return false;
    }

    pCamChk* check = nullptr;
    Calls answers;
};

TEST_F(CameraCheckTest, ACameraThatIsThereIsGrantedAndCountedWithoutCapturing) {
    cam->addDevice("cam1");
    cam->addDevice("cam2");
    make();
    frames(1);
    EXPECT_TRUE(cam->calls.empty()); // it waits a frame before it asks
    frames(4);
    EXPECT_EQ(answers, Calls{"granted"});
    EXPECT_EQ(paramDat::cameraNum_Get(), 2);
    EXPECT_EQ(cam->calls, (Calls{"permission", "check"})); // no device opened for capture
}

TEST_F(CameraCheckTest, NoCameraACameraThatWillNotOpenOrARefusalAreRefusedOnceAndSayWhy) {
    using Outcome = engine::services::CameraCheck::Outcome;
    struct Case {
        const char* name;
        bool device, unopenable, granted;
        const char* answer;
        const char* why;
    };
    const Case cases[] = {
        {"no camera", false, false, true, "no camera", "there is no camera"},
        {"camera not opened", true, true, true, "cannot open", "cannot be opened (/dev/video0: busy)"},
        {"access refused", true, false, false, "refused", "access was refused"},
    };
    for (const Case& c : cases) {
        // Installs a new fake for each case, so devices and calls do not carry over, and sets the
        // count back to 0. It leaves `answers` and the log alone, which is why the loop clears
        // them at its end.
        SetUp();
        if (c.device) cam->addDevice("cam1");
        if (c.unopenable)
            cam->checked = engine::services::CameraCheck{Outcome::unopenable, 0, "/dev/video0: busy"};
        cam->granted = c.granted;
        make();
        frames(6);
        EXPECT_EQ(answers, Calls{c.answer}) << c.name;
        EXPECT_TRUE(warned(c.why)) << c.name;
        EXPECT_EQ(paramDat::cameraNum_Get(), 0) << c.name;
        // Even a refusal for a camera that will not open comes from the check alone, with no
        // device opened for capture.
        EXPECT_EQ(cam->count("open "), 0) << c.name;
        answers.clear();
        log.lines.clear();
    }
}

TEST_F(CameraCheckTest, ACheckThatGoesBeforeItsAnswerAnswersNothing) {
    cam->addDevice("cam1");
    // Holds the answer back, so the check is destroyed while its request is still pending; the
    // release below then has no check left to tell.
    cam->hold = true;
    make();
    frames(3);
    engine::destroy(check->gameObject()); // the title goes, with the check
    frames(1);
    cam->hold = false;
    cam->release();
    frames(3);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(cam->count("open "), 0);
}

} // namespace
