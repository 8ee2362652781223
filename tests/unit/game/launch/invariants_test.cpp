// The program's rules after a frame: the car's, one options panel at most and the
// live objects below their ceiling.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/elevator/ManagerOption.h"
#include "game/frame/canvasField.h"
#include "game/launch/gmInvariants.h"
#include "unit/game/elevator/ElevatorFixture.h"

namespace {

// The base set-up has to run before enter(), so each test starts inside the elevator scene with ev
// ready to use.
class InvariantsTest : public ElevatorFixture {
protected:
    void SetUp() override {
        ElevatorFixture::SetUp();
        enter();
    }
};

TEST_F(InvariantsTest, TheElevatorWithItsPanelOpenBreaksNothing) {
    ev->_mngOption->optOn();
    fingerFrames(1);
    EXPECT_EQ(gmInvariants::check(), "");
}

// The flag is set directly, past the code that handles a press, so the lights and the requests
// disagree. rfind with position 0 makes this a prefix test: the text after numN6 is left open.
TEST_F(InvariantsTest, ABrokenCarRuleIsReported) {
    ev->f_btn_num[F::N6] = true;
    EXPECT_EQ(gmInvariants::check().rfind("the panel lights exactly the requested floors: numN6", 0), 0u);
}

// A cover that never lifts: the change asked for can never be made.
TEST_F(InvariantsTest, ASceneChangeNotMadeWithinItsDeadlineIsReported) {
    canvasField& flow = *canvasField::Instance();
    flow.pfOverlay->fade_now = true;
    const double asked = engine::Time::time();
    flow.chgScene(canvasField::TITLE, nullptr);
    // Up to 0.1 s before the deadline the pending change must not be reported, and the check is
    // asked after every frame.
    while (engine::Time::time() - asked < gmInvariants::kSceneChangeDeadline - 0.1) {
        fingerFrames(1);
        ASSERT_EQ(gmInvariants::check(), "");
    }
    // A condition that never holds makes this run its full 0.2 s, which carries the wait from
    // about 29.9 s past the 30 s limit.
    fingerUntil([] { return false; }, 0.2f);
    EXPECT_EQ(gmInvariants::check(), "a scene change asked for is made within 30 s: waiting since " +
                                         std::to_string(int(asked)) +
                                         " s for TITLE, the scene is still SceneElevator");
}

TEST_F(InvariantsTest, ASecondOpenPanelIsReported) {
    ev->_mngOption->optOn();
    // The second panel never gets optOn(): adding the component to a new object is enough for it
    // to count as open.
    engine::GameObject::create("second_panel").addComponent<ManagerOption>();
    EXPECT_EQ(gmInvariants::check(), "at most one options panel is open: 2 are");
}

TEST_F(InvariantsTest, LiveObjectsBeyondTheCeilingAreReported) {
    const std::size_t live = engine::Object::liveCount();
    ASSERT_LT(live, gmInvariants::kLiveCeiling);
    std::vector<engine::GameObject*> pile;
    // The loop ends at the first count above the ceiling, which the message expects to be exactly
    // one more.
    while (engine::Object::liveCount() <= gmInvariants::kLiveCeiling)
        pile.push_back(&engine::GameObject::create("pile"));
    EXPECT_EQ(gmInvariants::check(), "live objects stay at most " +
                                         std::to_string(gmInvariants::kLiveCeiling) + ": " +
                                         std::to_string(gmInvariants::kLiveCeiling + 1) + " are alive");
    for (engine::GameObject* o : pile)
        engine::World::get().destroyImmediate(*o);
    EXPECT_EQ(gmInvariants::check(), "");
}

} // namespace
