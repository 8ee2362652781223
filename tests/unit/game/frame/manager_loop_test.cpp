/*
 * Checks in which frames a gmManager calls its hooks while it waits, is stopped or stands under a
 * scene fade. The Recorder appends one letter per hook call, the tests step frames by hand, and
 * the resulting letters are compared in order. Fields set on the recorder right after make() still
 * take effect, because start runs in the first stepped frame and not when the component is added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LaunchedWorld.h"
#include "engine/app/Input.h"
#include "game/frame/gmManager.h"
#include "game/frame/libSceneFade.h"

namespace {

struct Recorder : gmManager {
    std::vector<char> calls; // s start, f first, u update, b back key
    int waitInStart = 0;
    // -100 means that no wait is asked for. updateEx puts it back after one use, so later updates
    // run freely.
    int waitOnUpdate = -100;
    void startEx() override {
        calls.push_back('s');
        if (waitInStart) wait(waitInStart);
    }
    void firstEx() override { calls.push_back('f'); }
    void updateEx() override {
        calls.push_back('u');
        if (waitOnUpdate != -100) {
            wait(waitOnUpdate);
            waitOnUpdate = -100;
        }
    }
    void backAct(bool back) override {
        if (back) calls.push_back('b');
    }
};

class ManagerLoop : public LaunchedWorld {
protected:
    Recorder& make() { return engine::GameObject::create("manager").addComponent<Recorder>(); }
};

TEST_F(ManagerLoop, WaitThreeSkipsThreeFramesThenRunsAgain) {
    Recorder& m = make();
    m.waitOnUpdate = 3;
    fingerFrames(1); // start, first, update (sets 3)
    for (int i = 0; i < 4; ++i)
        fingerFrames(1);
    EXPECT_EQ(m.calls, (std::vector<char>{'s', 'f', 'u', 'u'}));
}

TEST_F(ManagerLoop, AWaitSetInStartDelaysTheFirstFrameHook) {
    Recorder& m = make();
    m.waitInStart = 2;
    // The wait of 2 uses up the frame that ran start and the one after it, so the only update
    // falls in the third.
    fingerFrames(1);
    fingerFrames(1);
    fingerFrames(1);
    EXPECT_EQ(m.calls, (std::vector<char>{'s', 'f', 'u'}));
}

TEST_F(ManagerLoop, AStoppedLoopStillHearsTheBackKey) {
    Recorder& m = make();
    fingerFrames(1);
    m.waitStop();
    engine::Input::pressBack();
    fingerFrames(1);
    fingerFrames(1);
    EXPECT_EQ(m.calls, (std::vector<char>{'s', 'f', 'u', 'b'}));
    EXPECT_TRUE(m.waitFlg());
    m.waitEnd();
    fingerFrames(1);
    EXPECT_EQ(m.calls.back(), 'u');
}

TEST_F(ManagerLoop, TheSceneFadeFreezesEverythingEvenTheBackKey) {
    Recorder& m = make();
    fingerFrames(1);
    m.wait(5);
    libSceneFade::Instance()->Change("SceneTitle", 0.5f); // the manager's scene goes; keep it
    engine::World::get().dontDestroyOnLoad(m.gameObject());
    engine::Input::pressBack();
    fingerFrames(1);
    EXPECT_EQ(m.wait_time, 5) << "the counter does not move";
    EXPECT_EQ(m.calls, (std::vector<char>{'s', 'f', 'u'})) << "not even the back key";
    until([] { return !libSceneFade::Instance()->IsFading(); }, 3);
    // Read here instead of taken as 5, since the frames stepped by until() may already have
    // counted.
    const int after = m.wait_time;
    fingerFrames(1);
    EXPECT_EQ(m.wait_time, after - 1) << "counting again once the fade is gone";
}

} // namespace
