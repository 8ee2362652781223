/*
 * Tries out the check that decides whether the camera can be used. The check waits a frame, asks
 * for access, opens the first device and closes it again, then calls end_cb or error_cb and leaves
 * the number of cameras in paramDat. The fake camera records these calls and can refuse, fail or
 * hold back its answers.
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
class CameraCheck : public FakeCameraFixture {
protected:
    void SetUp() override {
        FakeCameraFixture::SetUp();
        paramDat::_camera_num = 0;
    }
    void TearDown() override {
        FakeCameraFixture::TearDown();
        // The count is static and would reach the next test; it is cleared last, after the reset
        // has destroyed the parts.
        paramDat::_camera_num = 0;
    }
    // The callbacks can be set after the component is added because it does nothing before its
    // first frames.
    pCamChk& make() {
        check = &engine::GameObject::create("pcam").addComponent<pCamChk>();
        check->end_cb = [this] { answers.push_back("granted"); };
        check->error_cb = [this] { answers.push_back("refused"); };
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

TEST_F(CameraCheck, ACameraThatOpensIsGrantedCountedAndClosedAgain) {
    cam->addDevice("cam1");
    cam->addDevice("cam2");
    make();
    frame();
    EXPECT_TRUE(cam->calls.empty()); // it waits a frame before it asks
    frame(4);
    EXPECT_EQ(answers, Calls{"granted"});
    // Both devices are counted although only the first was opened.
    EXPECT_EQ(paramDat::cameraNum_Get(), 2);
    EXPECT_EQ(cam->calls, (Calls{"permission", "open cam1", "close cam1"}));
    EXPECT_FALSE(cam->running("cam1"));
}

TEST_F(CameraCheck, NoCameraABrokenCameraOrARefusalAreRefusedOnceAndSayWhy) {
    struct Case {
        const char* name;
        bool device, failing, granted;
        const char* why;
    };
    const Case cases[] = {
        {"no camera", false, false, true, "there is no camera"},
        {"busy camera", true, true, true, "cam1 cannot be used"},
        {"access refused", true, false, false, "access was refused"},
    };
    for (const Case& c : cases) {
        // Installs a new fake for each case, so no device or failure carries over. The answers and
        // the log belong to the fixture and are cleared by hand below.
        SetUp();
        if (c.device) cam->addDevice("cam1");
        if (c.failing) cam->failing.insert("cam1");
        cam->granted = c.granted;
        make();
        frame(6);
        EXPECT_EQ(answers, Calls{"refused"}) << c.name;
        EXPECT_TRUE(warned(c.why)) << c.name;
        // A busy camera is present but still counts as none.
        EXPECT_EQ(paramDat::cameraNum_Get(), 0) << c.name;
        answers.clear();
        log.lines.clear();
    }
}

TEST_F(CameraCheck, ACheckThatGoesWhileTheCameraOpensClosesItAndAnswersNothing) {
    cam->addDevice("cam1");
    cam->hold = true;
    make();
    frame(3);
    cam->release(); // access granted; the opening is held in turn
    frame(2);
    ASSERT_EQ(cam->calls, (Calls{"permission", "open cam1"}));
    engine::destroy(check->gameObject()); // the title goes, with the check
    frame();
    EXPECT_EQ(cam->calls.back(), "close cam1");
    // The late answer to the opening now arrives with its check already destroyed; it must neither
    // call back nor leave the camera on.
    cam->hold = false;
    cam->release();
    frame(2);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(cam->running("cam1"));
}

} // namespace
