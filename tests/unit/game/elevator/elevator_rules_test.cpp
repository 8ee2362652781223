// The car's rules as --check-invariants and the ten-finger test read them: each
// fault is named, and a car that is only used breaks none.
#include <functional>

#include "ElevatorFixture.h"
#include "game/elevator/partsDoor.h"
#include "game/toolkit/libAnim.h"

namespace {

// brokenRule() gives an empty string while the rules hold, otherwise a text with the rule and what
// was seen. The tests compare that text, so a change of wording has to be made here too.
class CarRulesTest : public ElevatorFixture {
protected:
    void SetUp() override {
        ElevatorFixture::SetUp();
        enter();
    }
};

TEST_F(CarRulesTest, ACarPressedAndTravellingBreaksNoRule) {
    EXPECT_EQ(ev->brokenRule(), "");
    ev->evPushNumBtn(F::N4);
    ev->evPushNumBtn(F::N2);
    // The state is part of the condition because the last request goes out on arrival, before the
    // car is back in wait.
    auto busy = [&] { return ev->f_btn_num[F::N4] || ev->f_btn_num[F::N2] || ev->now_state != S::wait; };
    for (float t = 0; t < 60 && busy(); t += kDt) {
        fingerFrames(1);
        ASSERT_EQ(ev->brokenRule(), "") << "at " << t;
    }
    EXPECT_FALSE(busy()) << "both floors were served, N2 on the way up";
    // Ending at N4 shows the order: had N2, pressed second, been served last, the car would stand
    // there.
    EXPECT_EQ(ev->n_now_floor, F::N4);
}

// A fault to put into a sound car, and the text that must name it.
struct FaultCase {
    const char* what;
    std::function<void(ManagerElevator&)> make;
    const char* named;
};

TEST_F(CarRulesTest, EachFaultIsNamedWithWhatWasSeen) {
    const FaultCase cases[] = {
        {"a request left dark", [](ManagerElevator& e) { e.f_btn_num[F::N4] = true; },
         "the panel lights exactly the requested floors: numN4 requested but dark (car at numN1, waiting)"},
        {"a light without a request",
         [](ManagerElevator& e) { libAnim::setBool(*e.actBtn()->numObj[F::N5], libAnim::BL_ON, true); },
         "the panel lights exactly the requested floors: numN5 lit without a request (car at numN1, "
         "waiting)"},
        {"a lit request for the floor the car stands at",
         [](ManagerElevator& e) {
             // Set by hand, because a press for the car's own floor opens the doors and leaves no
             // request. The light is set as well, or the rule about dark requests would be named.
             e.f_btn_num[F::N1] = true;
             libAnim::setBool(*e.actBtn()->numObj[F::N1], libAnim::BL_ON, true);
         },
         "no request waits for the floor the car stands at: numN1 requested while the car stands there "
         "(waiting)"},
        {"an idle car with a lit request",
         [](ManagerElevator& e) {
             // Only the light sets this apart from the first case, where the same request is
             // reported as dark.
             e.f_btn_num[F::N4] = true;
             libAnim::setBool(*e.actBtn()->numObj[F::N4], libAnim::BL_ON, true);
         },
         "an idle car holds no request: numN4 requested (car at numN1)"},
        {"a trip with the doors open",
         [](ManagerElevator& e) {
             // The press gives the trip its destination, which the text names as numN3.
             e.evPushNumBtn(F::N3);
             e.stateChange(ManagerElevator::EV_STATE::move);
             e.f_door_open = true;
         },
         "the car travels only with its doors shut: travelling to numN3 with the doors open"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the fault of the case before; the ASSERT makes sure that each case starts from a
        // sound car.
        ev->partsUpdate();
        ASSERT_EQ(ev->brokenRule(), "");
        c.make(*ev);
        // No frame runs between making the fault and reading the rule, so the car has no chance to
        // change its state in between.
        EXPECT_EQ(ev->brokenRule(), c.named);
    }
}

TEST_F(CarRulesTest, DoorsOpeningUnderATravellingCarBreakTheRuleThoughTheCarThinksThemShut) {
    ev->evPushNumBtn(F::N3);
    ev->stateChange(S::move);
    // Opens the door through its animator alone, so f_door_open stays false and only the door's
    // state can give the fault away.
    libAnim::setBool(*ev->_pDoor[paramSave::OptDoor()], partsDoor::BL_OPEN, true);
    // The animator needs frames to leave the closed state; the trip must still be under way
    // afterwards.
    fingerUntil([&] { return doorTag() != "Wait_Close"; }, 2);
    ASSERT_EQ(ev->now_state, S::move);
    // Compares the beginning only, since the name of the door state that follows depends on how
    // far the opening has got.
    EXPECT_EQ(ev->brokenRule().rfind("the car travels only with its doors shut: travelling to numN3 with the "
                                     "doors in state '",
                                     0),
              0u)
        << ev->brokenRule();
}

} // namespace
