// The way out of the toy end to end: the home page button opens the parents' gate;
// only the right number lets the question through, only "yes" opens the address;
// while the question is open nothing else in the title answers, and a scene change
// closes it as "no".
#include <algorithm>

#include "GateAnswer.h"

namespace {

using e2e::Json;
using e2e::ToyRun;

// The seed is fixed because the tests first learn the asked number through askedNumber and then
// type it in a run of their own. Both must get the same options, or the typed digits belong to
// another number.
const std::string kTitle = "--start-scene SceneTitle --seed 5";
const char* kGate = "Canvas/obj_gate";
const char* kCaption = "Canvas/title/column/btn_camera/img_msg";

// False covers two cases, an object absent from that dump and one that is there but inactive, so a
// false result alone does not prove that the object exists.
bool shown(const ToyRun& run, const std::string& label, const std::string& path) {
    const Json o = run.object(label, path);
    return o.is_object() && o["active"].get<bool>();
}

// Joins script parts in order. One side must already be a vector of strings, as a bare braced list
// cannot be an operand, which is why the calls below spell the type out.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ParentsGate, TheRightNumberInWordsLetsTheQuestionThroughAndYesOpensTheHomePage) {
    struct Case {
        const char* lang;
        const char* message;
    };
    for (const Case& c :
         {Case{"en", "Go to webpage?"}, Case{"ja", "Pimoroシリーズのホームページをみますか？"}}) {
        // Shared by the asking run and the answering run, so that the language and seed behind the
        // number are the same in both.
        const std::string options = kTitle + " --lang " + c.lang;
        // The first letter is enough to tell the two languages of this table apart; a further
        // language starting with "j" would be taken for Japanese.
        const bool jp = c.lang[0] == 'j';
        const int number = e2e::askedNumber(options, 0.5, jp);
        ASSERT_GE(number, 1000) << c.lang;
        // The digits start at 0.8 and must all be in before the dump at 2.2, which looks at the
        // title with the question open and not yet answered.
        const ToyRun run =
            e2e::runToy(e2e::runFolder(std::string(".") + c.lang),
                        std::vector<std::string>{"at 0.5 tap @btn_webpage"} + e2e::gateTaps(number, 0.8) +
                            std::vector<std::string>{"at 2.2 dump asked", "at 2.5 dialog yes"},
                        options + " --seconds 2.7");
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.logTime("parents' gate: passed")) << c.lang;
        EXPECT_FALSE(shown(run, "asked", kGate)) << c.lang;
        const std::vector<Json> dialogs = run.events("dialog");
        ASSERT_EQ(dialogs.size(), 1u) << c.lang;
        EXPECT_EQ(dialogs[0]["message"], c.message);
        const std::vector<Json> urls = run.events("url");
        ASSERT_EQ(urls.size(), 1u) << c.lang;
        EXPECT_EQ(urls[0]["url"], "https://example.com/apps/pimoro/index.html");
    }
}

TEST(ParentsGate, AWrongOrStrayAttemptClosesTheGateAndNothingLeavesTheToy) {
    const int number = e2e::askedNumber(kTitle, 0.5, false);
    ASSERT_GE(number, 1000);
    const std::string digits = std::to_string(number);
    // Gives a digit from 1 to 9 that differs from the right first one: 4 becomes 5, and 9 wraps
    // round to 1.
    const std::string wrongFirst = std::to_string((digits[0] - '0') % 9 + 1);
    std::vector<std::string> oneTooMany;
    // Five taps, 0.15 s apart from 0.8 to 1.4, with the last digit typed twice: 1234 goes in as
    // 12344. Index 3 exists because the number was checked to be at least 1000.
    for (int i = 0; i < 5; ++i)
        oneTooMany.push_back("at " + std::to_string(0.8 + 0.15 * i) + " tap @gate_key" +
                             digits[std::min(i, 3)]);
    oneTooMany.push_back("at 1.6 tap @gate_ok");
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        const char* log;
    };
    // The wrong digit is followed by no OK, so that single tap must close the gate. In the second
    // case the digit is right, and it is the early OK that fails.
    const Case cases[] = {
        {"a wrong digit", {"at 0.8 tap @gate_key" + wrongFirst}, "a wrong answer"},
        {"OK too soon",
         {"at 0.8 tap @gate_key" + digits.substr(0, 1), "at 1.0 tap @gate_ok"},
         "a wrong answer"},
        {"a digit too many", oneTooMany, "a wrong answer"},
        {"a tap beside the board", {"at 0.8 tap 20 20"}, "a tap beside it"},
        {"the close button", {"at 0.8 tap @gate_close"}, "closed"},
    };
    for (const Case& c : cases) {
        // The "yes" at 2.0 has nothing to answer if the gate held. Had a question slipped through,
        // it would be accepted and show up as an address below.
        const ToyRun run = e2e::runToy(e2e::runFolder(std::string(".") + c.name),
                                       std::vector<std::string>{"at 0.5 tap @btn_webpage"} + c.taps +
                                           std::vector<std::string>{"at 1.9 dump after", "at 2.0 dialog yes"},
                                       kTitle + " --seconds 2.2");
        ASSERT_EQ(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.logTime(std::string("parents' gate: ") + c.log)) << c.name;
        EXPECT_FALSE(shown(run, "after", kGate)) << c.name;
        EXPECT_TRUE(run.events("dialog").empty()) << c.name;
        EXPECT_TRUE(run.events("url").empty()) << c.name;
    }
}

TEST(ParentsGate, AfterAWrongAnswerTheGateRestsThenAsksANewNumber) {
    // OK with nothing typed counts as the wrong answer at 0.8. The tap at 1.5 comes 0.7 s later
    // and must be refused; the one at 4.0 comes 3.2 s later and must open the gate, so the rest
    // has to end between the two.
    const ToyRun run = e2e::runToy(e2e::runFolder(),
                                   {"at 0.5 tap @btn_webpage", "at 0.6 dump first", "at 0.8 tap @gate_ok",
                                    "at 1.5 tap @btn_webpage", "at 1.6 dump resting",
                                    "at 4.0 tap @btn_webpage", "at 4.1 dump again"},
                                   kTitle + " --seconds 4.2");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.logTime("parents' gate: resting after a wrong answer"));
    EXPECT_FALSE(shown(run, "resting", kGate));
    EXPECT_TRUE(shown(run, "again", kGate));
    EXPECT_NE(e2e::gateNumber(run, "first", false), e2e::gateNumber(run, "again", false));
}

TEST(ParentsGate, TheBackKeyClosesTheGateAndLeavesTheTitleRunning) {
    const ToyRun run =
        e2e::runToy(e2e::runFolder(),
                    {"at 0.5 tap @btn_webpage", "at 0.8 back", "at 1.0 dump after", "at 1.4 dump later"},
                    kTitle + " --seconds 1.5");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(shown(run, "after", kGate));
    EXPECT_TRUE(run.object("later", kGate).is_object()); // not quit
}

// With the question open, the title holds still: start, the camera button and the
// keys change nothing; then the scene goes and takes the question with it, as "no".
TEST(ParentsGate, WhileTheQuestionIsOpenNothingElseAnswersAndASceneChangeClosesItAsNo) {
    const std::string options = kTitle + " --camera test";
    const int number = e2e::askedNumber(options, 0.5, false);
    ASSERT_GE(number, 1000);
    // Each input from 2.0 to 3.9 aims at something the title would normally react to. The dump at
    // 5.0 records the outcome before the scene change at 5.5, and the "yes" at 6.0 comes too late
    // on purpose.
    const ToyRun run = e2e::runToy(
        e2e::runFolder(),
        std::vector<std::string>{"at 0.5 tap @btn_webpage"} + e2e::gateTaps(number, 0.8) +
            std::vector<std::string>{"at 2.0 tap @btn_start", "at 2.5 tap @btn_camera", "at 3.0 key Escape",
                                     "at 3.3 key 1", "at 3.6 key space", "at 3.9 tap @btn_webpage",
                                     "at 5.0 dump held", "at 5.5 scene SceneElevator", "at 6.0 dialog yes"},
        options + " --seconds 6.5");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.events("dialog").size(), 1u);
    const double asked = run.events("dialog")[0]["t"].get<double>();
    // The question has to be up before the first stray tap at 2.0, otherwise the checks below
    // would prove nothing.
    EXPECT_LT(asked, 2.0);
    // Nothing moved between the question and the scene change.
    for (const Json& e : run.events("scene"))
        if (e["t"].get<double>() > asked) {
            // The scripted change at 5.5 is the earliest scene event allowed after the question;
            // an earlier one would mean that the start button or a key got through.
            EXPECT_GE(e["t"].get<double>(), 5.5) << e.dump();
        }
    EXPECT_TRUE(run.sceneTime("load", "SceneElevator"));
    EXPECT_EQ(run.activeObject("held", kCaption)["sprite"], "S1_Btn_Camera1_En");
    // The second tap on the home page button, at 3.9, must not bring the gate back behind the
    // question.
    EXPECT_FALSE(shown(run, "held", kGate));
    for (const Json& e : run.events("camera"))
        EXPECT_LT(e["t"].get<double>(), asked) << e.dump();
    for (const Json& s : run.events("sound"))
        if (s["action"] == "play" && s["kind"] == "se") {
            // The 0.1 s leaves room for an effect that starts together with the question; the
            // first stray tap comes later than that.
            EXPECT_LT(s["t"].get<double>(), asked + 0.1) << s.dump();
        }
    EXPECT_FALSE(run.logTime("save_now").has_value());
    // The scene change answered it "no"; the late "yes" finds nothing to answer.
    const std::vector<Json> answers = run.events("dialog_answer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["answer"], "cancelled");
    // The time ties the answer to the scene change: any of the earlier taps or keys would have
    // answered before 5.5.
    EXPECT_GE(answers[0]["t"].get<double>(), 5.5);
    EXPECT_TRUE(run.logTime("CANCEL"));
    EXPECT_TRUE(run.events("url").empty());
}

} // namespace
