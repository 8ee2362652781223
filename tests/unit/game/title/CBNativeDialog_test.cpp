/*
 * Puts the title's questions to a fake dialog service: Show hands over the question, the test
 * presses a button on the fake, and the matching action runs when the next frame is stepped. The
 * cases read the outcome from the words the actions leave in `heard` and from _isShow. They also
 * cover a dialog that fails to appear, one dismissed before its answer, an action that asks again,
 * and how the single instance is found and kept across scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/FakeDialog.h"
#include "game/title/CBNativeDialog.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/frame/GameProcessFixture.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {

using engine::services::Dialog;
using engine::services::FakeDialog;

class NativeDialog : public FrameStepping<GameProcessFixture> {
protected:
    void SetUp() override {
        fake = &installFake<Dialog, FakeDialog>();
        // A scene to change to. It holds no dialog of its own, so an instance found after the load
        // must have survived it.
        engine::World::get().registerScene("Next", [] { engine::GameObject::create("scenery"); });
    }
    // The home-page question, as the title asks it; every action leaves a word in `heard`.
    bool ask(bool cancelable = false, const std::string& no = "No") {
        return CBNativeDialog::Instance()->Show(
            "", "Go to webpage?", "Yes", [this] { hear("yes"); }, no, [this] { hear("no"); }, cancelable,
            [this] { hear("cancel"); });
    }
    void hear(const std::string& what) {
        heard.push_back(what);
        // Once false it stays false: a single action on another thread is still seen at the end of
        // the test.
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    }
    FakeDialog* fake = nullptr;
    std::vector<std::string> heard;
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    LogCapture log;
};

TEST_F(NativeDialog, ASecondShowWhileOneIsOpenReturnsFalseAndAsksNothing) {
    ASSERT_TRUE(ask());
    EXPECT_TRUE(CBNativeDialog::Instance()->_isShow);
    EXPECT_FALSE(ask());
    // A frame without an answer leaves the question open, so the next Show is refused as well.
    frames(1);
    EXPECT_FALSE(ask());
    ASSERT_EQ(fake->shown.size(), 1u);
    EXPECT_EQ(fake->shown[0].title, "");
    EXPECT_EQ(fake->shown[0].message, "Go to webpage?");
    EXPECT_EQ(fake->shown[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(fake->shown[0].cancelable);
}

TEST_F(NativeDialog, EachAnswerRunsItsActionOnTheMainThreadAtTheFrameThenTheDialogIsClosed) {
    struct Case {
        int press;
        bool cancelable;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {0, false, {"yes"}},
        {1, false, {"no"}},
        {Dialog::kCancelled, true, {"cancel"}},
        {Dialog::kCancelled, false, {}}, // closed although it may not be: no action
    };
    for (const Case& c : cases) {
        heard.clear();
        // Show must accept every round, which also proves that the round before closed its dialog,
        // even the one that ran no action.
        ASSERT_TRUE(ask(c.cancelable));
        ASSERT_TRUE(fake->press(c.press));
        EXPECT_TRUE(heard.empty()); // the user pressed; the game hears it at the frame
        frames(1);
        EXPECT_EQ(heard, c.heard) << "press " << c.press;
        EXPECT_FALSE(CBNativeDialog::Instance()->_isShow) << "press " << c.press;
    }
    EXPECT_TRUE(onMainThread);
}

TEST_F(NativeDialog, ADialogThatCouldNotAppearIsClosedWithoutAnActionAndTheNextOneIsShown) {
    fake->failing = true;
    // Show still accepts the question; the failure comes out at the frame, which closes the dialog
    // and logs one warning.
    ASSERT_TRUE(ask());
    frames(1);
    EXPECT_FALSE(CBNativeDialog::Instance()->_isShow);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning,
                        "CBNativeDialog: the dialog could not be shown; nothing was asked"),
              1);
    fake->failing = false;
    EXPECT_TRUE(ask());
}

TEST_F(NativeDialog, WithoutANegativeTitleTheDialogHasOneButton) {
    ASSERT_TRUE(ask(false, ""));
    EXPECT_EQ(fake->shown.back().buttons, (std::vector<std::string>{"Yes"}));
    // With "Yes" alone the only index is 0, so the fake turns down a press on 1.
    EXPECT_FALSE(fake->press(1));
}

TEST_F(NativeDialog, AnActionMayAskTheNextQuestionOnlyAfterItHasRun) {
    CBNativeDialog* d = CBNativeDialog::Instance();
    // Starts true, so false at the end proves both that the action ran and that the Show inside it
    // was refused: the first question still counts as open while its action runs.
    bool insideAccepted = true;
    ASSERT_TRUE(d->Show(
        "", "First?", "Yes",
        [&] { insideAccepted = d->Show("", "Again?", "OK", nullptr, "", nullptr, false, nullptr); }, "No",
        nullptr, false, nullptr));
    fake->press(0);
    frames(1);
    EXPECT_FALSE(insideAccepted);
    EXPECT_FALSE(d->_isShow);
    EXPECT_TRUE(ask());
}

TEST_F(NativeDialog, TheInstanceIsMadeOnceAndKeptAcrossSceneLoads) {
    CBNativeDialog* d = CBNativeDialog::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject().name(), "CBNativeDialog");
    EXPECT_EQ(&d->gameObject().scene(), &engine::World::get().persistentScene());
    ASSERT_TRUE(ask());
    // The question is asked before the scene changes and answered after it; its action must still
    // be run by the same instance.
    engine::World::get().loadScene("Next");
    frames(2);
    EXPECT_EQ(CBNativeDialog::Instance(), d);
    fake->press(0);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"yes"}));
    // Each component that is a CBNativeDialog adds one, so a second instance made by a later
    // Instance() call would show here.
    int objects = 0;
    engine::World::get().forEachComponent(
        [&](engine::Component& c) { objects += dynamic_cast<CBNativeDialog*>(&c) != nullptr; });
    EXPECT_EQ(objects, 1);
}

TEST_F(NativeDialog, AnInstanceAlreadyInTheSceneIsFoundAndKept) {
    auto& placed = engine::GameObject::create("dialogs").addComponent<CBNativeDialog>();
    // Instance() takes the component already placed instead of making another, and leaves its
    // object in the persistent scene.
    EXPECT_EQ(CBNativeDialog::Instance(), &placed);
    EXPECT_EQ(&placed.gameObject().scene(), &engine::World::get().persistentScene());
}

} // namespace

namespace {

// A desktop message box cannot be taken down: the answer it still owes after its
// asker has gone does nothing, and no second dialog shows until it is answered.
TEST_F(NativeDialog, ADismissedQuestionCountsAsNoAndItsLateAnswerDoesNothing) {
    ASSERT_TRUE(ask());
    // Dismissing runs the "no" action at once, without waiting for a frame.
    CBNativeDialog::Instance()->dismiss();
    EXPECT_EQ(heard, std::vector<std::string>{"no"});
    EXPECT_FALSE(CBNativeDialog::showing());
    EXPECT_FALSE(ask()); // the box is still on screen
    // This late answer adds no word, but it ends the wait for the box, so the next ask() is
    // accepted.
    fake->press(0);
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"no"});
    EXPECT_TRUE(ask());
}

} // namespace
