/*
 * Checks that the dialog service shows one question at a time and hands its answer to the asker
 * from the per-frame pump, not from inside show() or the button press. A FakeDialog is pressed by
 * the tests; the recording backend is answered by script, and the SDL backend is made to fail for
 * want of a display. The usual path is show, press or script answer, then a frame that delivers it
 * and closes the dialog. A listener set on the Dialog class hears questions and answers separately
 * from the asker.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/DialogBackends.h"
#include "engine/services/FakeDialog.h"
#include "unit/engine/services/ServiceFixture.h"
#include "unit/game/toolkit/LogCapture.h"

namespace engine::services {
namespace {

class DialogTest : public ServiceFixture<Dialog, FakeDialog> {
protected:
    // The listener is set on the class, not on one backend, and the tests' listeners capture their
    // own local variables. It is cleared here so that it cannot be called after those are gone.
    void TearDown() override {
        Dialog::setListener({});
        ServiceFixture::TearDown();
    }
    // The answer is an index into the buttons, so here Yes is 0 and No is 1.
    static DialogRequest yesNo() { return {"", "Go to webpage?", {"Yes", "No"}, false}; }
    LogCapture log;
};

TEST_F(DialogTest, TheAnswerArrivesFromTheFramesPumpNeverInsideTheCall) {
    FakeDialog& d = fake();
    std::optional<int> answer;
    ASSERT_TRUE(Dialog::get().show(yesNo(), [&](int a) { answer = a; }));
    frames(1);
    EXPECT_FALSE(answer.has_value()); // nobody pressed yet
    // A press only records the choice: the dialog counts as open until the next frame has
    // delivered the answer.
    ASSERT_TRUE(d.press(1));
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(Dialog::get().isOpen());
    frames(1);
    EXPECT_EQ(answer, std::optional<int>(1));
    EXPECT_FALSE(Dialog::get().isOpen());
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].buttons, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(DialogTest, ASecondDialogIsRefusedUntilTheFirstAnswerIsDeliveredAndMayOpenFromIt) {
    FakeDialog& d = fake();
    std::vector<std::string> heard;
    // The inner show() must succeed, so the service has to free its place before it calls the
    // asker. Both callbacks write to `heard`, which outlives them.
    ASSERT_TRUE(Dialog::get().show(yesNo(), [&](int a) {
        heard.push_back("first " + std::to_string(a));
        // The next question, asked from inside the answer.
        EXPECT_TRUE(
            Dialog::get().show(yesNo(), [&](int b) { heard.push_back("second " + std::to_string(b)); }));
    }));
    EXPECT_FALSE(Dialog::get().show(yesNo(), [&](int) { heard.push_back("refused"); }));
    d.press(0);
    EXPECT_FALSE(
        Dialog::get().show(yesNo(), [&](int) { heard.push_back("refused"); })); // answered, not delivered
    frames(1);
    EXPECT_TRUE(Dialog::get().isOpen());
    // kCancelled reaches the asker like a button index, as the value -1 seen in "second -1" below.
    d.press(Dialog::kCancelled);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 0", "second -1"}));
    EXPECT_EQ(d.shown.size(), 2u);
    // Nothing is open at this point, so the refusal comes from the empty button list alone.
    EXPECT_FALSE(Dialog::get().show({"", "no buttons", {}, false}, nullptr));
}

TEST_F(DialogTest, TheHarnessRecorderIsAnsweredYesOrNoByTheScriptAndTheListenerHearsBoth) {
    Dialog::install(makeRecordingDialog());
    std::vector<std::string> heard;
    Dialog::setListener(
        {[&](const DialogRequest& r) { heard.push_back("shown " + r.message); },
         [&](const DialogRequest&, int a) { heard.push_back("answered " + std::to_string(a)); }});
    EXPECT_FALSE(Dialog::get().answerFromScript(true)); // nothing open
    std::optional<int> answer;
    Dialog::get().show(yesNo(), [&](int a) { answer = a; });
    // The script's true stands for button 0 and false for button 1, so false gives 1, "No", here.
    EXPECT_TRUE(Dialog::get().answerFromScript(false));
    frames(1);
    EXPECT_EQ(answer, std::optional<int>(1));
    Dialog::get().show({"", "OK only", {"OK"}, false}, [&](int a) { answer = a; });
    // The refused answer must leave the dialog open, or the next line would have nothing to
    // answer.
    EXPECT_FALSE(Dialog::get().answerFromScript(false)); // no second button
    EXPECT_TRUE(Dialog::get().answerFromScript(true));
    frames(1);
    EXPECT_EQ(answer, std::optional<int>(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"shown Go to webpage?", "answered 1", "shown OK only",
                                               "answered 0"}));
}

// Without a display SDL's message box fails at once; on its own thread or on the
// caller's, that is an answer of "not shown" with a log line, never a hang.
// The asker has gone: its answer reaches nobody. The recorder takes the dialog down
// at once; a box only the user can close (the fake, as a desktop's) stays open until
// answered, and refuses the next dialog until then.
TEST_F(DialogTest, ADismissedDialogAnswersNobodyAndIsTakenDownWhereTheBackendCan) {
    struct Case {
        const char* backend;
        bool takenDown;
    };
    for (const Case& c : {Case{"recording", true}, Case{"fake", false}}) {
        if (c.takenDown)
            Dialog::install(makeRecordingDialog());
        else
            fake();
        // `heard` belongs to the asker and must stay empty in both rounds. `listened` still gets
        // one answer: kCancelled when dismiss() takes the dialog down, or 0 when the script later
        // says yes to the box that stayed open.
        std::vector<int> heard;
        std::vector<int> listened;
        Dialog::setListener({nullptr, [&](const DialogRequest&, int a) { listened.push_back(a); }});
        ASSERT_TRUE(Dialog::get().show(yesNo(), [&](int a) { heard.push_back(a); }));
        Dialog::get().dismiss();
        frames(1);
        EXPECT_EQ(Dialog::get().isOpen(), !c.takenDown) << c.backend;
        if (!c.takenDown) {
            Dialog::get().answerFromScript(true);
            frames(1);
        }
        EXPECT_TRUE(heard.empty()) << c.backend;
        EXPECT_EQ(listened, std::vector<int>{c.takenDown ? Dialog::kCancelled : 0}) << c.backend;
        EXPECT_FALSE(Dialog::get().isOpen()) << c.backend;
    }
}

TEST_F(DialogTest, SdlMessageBoxThatCannotAppearIsAnsweredNotShownWithALogLine) {
    // The value is copied before unsetenv, which may invalidate the pointer getenv returned.
    const char* display = std::getenv("DISPLAY");
    const std::string keptDisplay = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL picks its video driver when the subsystem starts, so the environment has to be changed
    // first.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (bool ownThread : {true, false}) {
        Dialog::install(makeSdlDialog(ownThread));
        std::optional<int> answer;
        ASSERT_TRUE(Dialog::get().show(yesNo(), [&](int a) { answer = a; }));
        // Holds for both rounds: even without a thread of its own, the backend may not answer
        // inside show().
        EXPECT_FALSE(answer.has_value());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Frames are pumped until the answer is in, since the box may fail on another thread; the
        // 10 s limit turns a lost answer into a failed check.
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(answer, std::optional<int>(Dialog::kNotShown)) << "own thread " << ownThread;
        EXPECT_FALSE(Dialog::get().isOpen());
    }
    int logged = 0;
    // rfind with position 0 matches only at the start of the message, so text after the prefix may
    // vary. Each match adds 1, and two rounds must give exactly 2.
    for (auto& [level, msg] : log.lines)
        logged +=
            level == LogLevel::Warning && msg.rfind("dialog: the message box could not be shown", 0) == 0;
    EXPECT_EQ(logged, 2);
    // The SDL backend is dropped before the video subsystem it uses is shut down.
    Dialog::install(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!keptDisplay.empty()) setenv("DISPLAY", keptDisplay.c_str(), 1);
}

} // namespace
} // namespace engine::services
