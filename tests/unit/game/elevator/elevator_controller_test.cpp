// The controller: which request comes next, what an option change does to a trip,
// the car standing still under the open options panel, and a car that stays sound
// with a part missing or ten fingers at once.
#include <random>

#include "ElevatorFixture.h"
#include "game/elevator/ManagerOption.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {

// The tests start from a car that has been entered: it waits at N1 with its doors shut and no
// request. They drive it through ev, by direct calls as well as by fingers on its buttons.
class ControllerTest : public ElevatorFixture {
protected:
    void SetUp() override {
        ElevatorFixture::SetUp();
        enter();
    }
    /// Frames until the trip is under way and the background has left the floor.
    void underWay(int floor) {
        // Going up moves the background down, so the wait for bgY() below -100 can only end for a
        // floor above N1. For a floor below, it would run to its limit.
        ev->evPushNumBtn(floor);
        fingerUntil([&] { return ev->now_state == S::move && bgY() < -100; }, 10);
        // A failed ASSERT leaves only this helper, not the test that called it. It checks the
        // state alone; the distance covered is not checked again.
        ASSERT_EQ(ev->now_state, S::move);
    }
};

// One row of the table: the car's floor and direction, the lit requests and the allowed floor
// range, then the answer each of the three searches must give. An answer of -1 means that no
// request fits.
struct NextCase {
    int now;
    bool upper;
    std::vector<int> requests;
    int min, max;
    int upperNext, lowerNext, all;
};

// From N3 with N5 and N1 requested, the upward search gives N5 and the downward one N1; the
// combined search follows the direction, so N5 going up and N1 going down. With only N1 requested
// it turns round although the car was going up. The nearest floor wins (N6 before N7), the car's
// own floor does not count, and requests outside the range, such as N7 and B2 with N1 to N5
// allowed, are passed over.
TEST_F(ControllerTest, TheNextRequestKeepsTheDirectionWhileRequestsLieAhead) {
    const NextCase cases[] = {
        {F::N3, true, {F::N5, F::N1}, F::B2, F::R, F::N5, F::N1, F::N5},
        {F::N3, false, {F::N5, F::N1}, F::B2, F::R, F::N5, F::N1, F::N1},
        {F::N3, true, {F::N1}, F::B2, F::R, -1, F::N1, F::N1},
        {F::N3, false, {F::N6, F::N7}, F::B2, F::R, F::N6, -1, F::N6},
        {F::N3, true, {F::N3}, F::B2, F::R, -1, -1, -1},
        {F::N3, true, {F::N7, F::B2}, F::N1, F::N5, -1, -1, -1},
        {F::R, true, {F::B2}, F::B2, F::R, -1, F::B2, F::B2},
        {F::B2, false, {F::R, F::N1}, F::B2, F::R, F::N1, -1, F::N1},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.now << (c.upper ? " up" : " down"));
        paramSave::FloorMin(c.min);
        paramSave::FloorMax(c.max);
        // All rows share one car, so the requests of the row before have to go first.
        ev->f_btn_num.fill(false);
        for (int f : c.requests)
            ev->f_btn_num[f] = true;
        ev->n_now_floor = c.now;
        ev->f_now_upper = c.upper;
        EXPECT_EQ(ev->evBtnOn_Upper(), c.upperNext);
        EXPECT_EQ(ev->evBtnOn_Lower(), c.lowerNext);
        EXPECT_EQ(ev->evBtnOn_All(), c.all);
    }
}

// A press for the floor the car stands at is answered on the spot. It leaves no request behind, so
// the car stays in wait and the button stays dark after a frame has run.
TEST_F(ControllerTest, TheCurrentFloorsButtonOpensClosedDoorsAndLightsNothing) {
    ev->evPushNumBtn(F::N1);
    EXPECT_TRUE(ev->f_door_open);
    EXPECT_FALSE(ev->f_btn_num[F::N1]);
    EXPECT_EQ(ev->now_state, S::wait);
    fingerFrames(1);
    EXPECT_FALSE(lit(button(F::N1)));
}

TEST_F(ControllerTest, ADoorDesignChangeDuringATripPutsTheCarBackAtRest) {
    underWay(F::N4);
    ev->evPushNumBtn(F::N6);
    // The condition is never true, so this simply lets the time pass, long enough for the hum to
    // start.
    fingerUntil([] { return false; }, 1.2f);
    // Without a running hum, the check further down that it has stopped would prove nothing.
    ASSERT_TRUE(ev->evloop_tween.state()) << "the hum was started";
    // The choice is saved first and announced second, the order the illustration test below keeps
    // as well.
    paramSave::OptDoor(2);
    ev->optChange(paramValue::OPT::ev_door, 2);
    fingerFrames(1);
    EXPECT_EQ(ev->now_state, S::wait);
    EXPECT_EQ(ev->n_now_floor, F::N1);
    // Zero is the background's place at N1; N2 lies at -800.
    EXPECT_EQ(bgY(), 0.0f);
    EXPECT_FALSE(ev->f_floor_move);
    EXPECT_FALSE(ev->f_door_open);
    EXPECT_FALSE(ev->evloop_tween.isActive());
    // Covers both N4, the destination, and N6, which was still waiting: neither the requests nor
    // their lights survive the change.
    for (int f = F::N1; f <= F::N7; ++f) {
        EXPECT_FALSE(ev->f_btn_num[f]) << f;
        EXPECT_FALSE(lit(button(f))) << f;
    }
    EXPECT_EQ(doorTag(), "Wait_Close");
    EXPECT_TRUE(ev->_pDoor[2]->activeSelf());
    EXPECT_FALSE(ev->_pDoor[0]->activeSelf());
}

TEST_F(ControllerTest, AnIllustrationChangeDuringATripLetsItGoOn) {
    underWay(F::N4);
    const float y = bgY();
    paramSave::OptItem(paramValue::O_ITEM::vegi);
    ev->optChange(paramValue::OPT::item, paramValue::O_ITEM::vegi);
    frames(5);
    EXPECT_EQ(ev->now_state, S::move);
    // A lower y means that the car is still climbing.
    EXPECT_LT(bgY(), y);
    EXPECT_TRUE(ev->f_btn_num[F::N4]);
}

TEST_F(ControllerTest, WhileTheOptionsAreOpenTheTripStandsStillAndGoesOnAfterwards) {
    underWay(F::N3);
    ev->_mngOption->optOn();
    // One frame lets the opening take effect before the position and the phase time are noted.
    fingerFrames(1);
    const float y = bgY();
    const double phase = ev->speed_type_time;
    fingerUntil([] { return false; }, 3);
    EXPECT_EQ(bgY(), y);
    // The phase time has to stand still along with the background. The motion is worked out from
    // it, so a clock that ran on would make the car jump when the panel closes.
    EXPECT_EQ(ev->speed_type_time, phase);
    EXPECT_EQ(ev->now_state, S::move);
    // Created only now, so that the count covers the closing of the panel.
    LogCapture logs;
    ev->_mngOption->optOff();
    EXPECT_EQ(logs.count(engine::LogLevel::Debug, "game come back"), 1);
    frames(3);
    EXPECT_LT(bgY(), y);
    fingerUntil([&] { return ev->now_state != S::move; }, 10);
    EXPECT_EQ(ev->n_now_floor, F::N3);
}

TEST_F(ControllerTest, OpenAndCloseDoNothingFromTheStartOfATripUntilTheDoorsHaveBeenOpenThreeSeconds) {
    underWay(F::N2);
    const engine::Vec2 open = screenOf(*ev->actBtn()->open);
    engine::Input::fingerDown(0, open);
    fingerFrames(1);
    // The press does reach the car; what follows shows that it is noted and still opens nothing.
    EXPECT_TRUE(ev->f_push_openbtn);
    fingerUntil([&] { return ev->now_state == S::arrival; }, 10);
    EXPECT_FALSE(ev->f_door_open) << "held all the trip";
    EXPECT_EQ(doorTag(), "Wait_Close");
    engine::Input::fingerUp(0, open);
    // The finger is up by now, so it is the arrival that opens the doors and not the button.
    fingerUntil([&] { return ev->f_door_open; }, 2);
    // The flag turns true when the opening begins. The close button is tried only once the door
    // animation has reached its open state.
    fingerUntil([&] { return doorTag() == "Wait_Open"; }, 2);
    const engine::Vec2 close = screenOf(*ev->actBtn()->close);
    engine::Input::fingerDown(0, close);
    fingerFrames(1);
    engine::Input::fingerUp(0, close);
    fingerFrames(1);
    EXPECT_TRUE(ev->f_door_open) << "the car still holds its doors open";
    // The limit of 4 leaves room for the three seconds during which the car holds its doors.
    fingerUntil([&] { return ev->now_state == S::wait; }, 4);
    engine::Input::fingerDown(0, close);
    fingerFrames(1);
    engine::Input::fingerUp(0, close);
    fingerFrames(1);
    EXPECT_FALSE(ev->f_door_open) << "now the close button works";
}

TEST_F(ControllerTest, AMissingDoorIsLoggedAndTheCarStillTravels) {
    LogCapture logs;
    // Door 0 is the design in use here, so removing it takes away the very door that partsUpdate()
    // looks for.
    engine::World::get().destroyImmediate(*ev->_pDoor[0]);
    ev->partsUpdate();
    EXPECT_EQ(logs.count(engine::LogLevel::Error,
                         "elevator: the chosen door is missing; the car goes on without it"),
              1);
    ev->evPushNumBtn(F::N3);
    // Two floors take about 6 s, 2 s a floor plus 2 s, so 15 is ample.
    fingerUntil([&] { return ev->now_state == S::arrival; }, 15);
    EXPECT_EQ(ev->n_now_floor, F::N3);
    fingerUntil([&] { return ev->now_state == S::wait; }, 10);
    // The flag follows the car's own sequence and turns true even with no door object to move.
    EXPECT_TRUE(ev->f_door_open);
}

// A hand slapped on the screen: fingers land, slide and lift anywhere on the car,
// ten at a time. The car must never travel with open doors nor light a button
// without a request, and it serves everything once the hands are gone.
TEST_F(ControllerTest, TenFingersAtOnceNeverLeaveTheCarInAnImpossibleState) {
    paramSave::FloorMin(F::B2);
    paramSave::FloorMax(F::R);
    // Makes the car take over the widened range before the buttons are used as targets.
    ev->partsUpdate();
    std::vector<engine::Vec2> targets;
    for (int f = F::B2; f <= F::R; ++f)
        targets.push_back(screenOf(button(f)));
    targets.push_back(screenOf(*ev->actBtn()->open));
    targets.push_back(screenOf(*ev->actBtn()->close));
    targets.push_back({300, 320}); // the doors
    targets.push_back({100, 560}); // the wall
    // A fixed seed gives the same slaps in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::array<bool, 10> down{};
    int trips = 0, lastState = ev->now_state;
    auto check = [&](float t) {
        // Adds one only when the car enters move, however many frames the trip then lasts.
        trips += ev->now_state == S::move && lastState != S::move;
        lastState = ev->now_state;
        // This ASSERT returns from the lambda only, which is why the loop asks HasFatalFailure()
        // after each check.
        ASSERT_EQ(ev->brokenRule(), "") << "at " << t;
    };
    // Slaps of ten fingers that slide about for a quarter second, then lift,
    // with quiet spells of one to four seconds between them so that trips happen.
    int nextSlap = 0, slapEnd = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        if (i == nextSlap) {
            // A slap at frame 0 ends at frame 15, and the next one starts between frame 75 and
            // frame 254.
            slapEnd = i + 15;
            nextSlap = slapEnd + 60 + int(rng() % 180);
        }
        for (int finger = 0; finger < 10; ++finger) {
            const engine::Vec2 at = targets[rng() % targets.size()];
            // During a slap a free finger lands with a chance of one in three a frame, and a
            // resting one lifts with one in six or else slides with one in two. From slapEnd on,
            // all resting fingers lift.
            if (i < slapEnd && !down[finger] && rng() % 3 == 0) {
                engine::Input::fingerDown(finger, at);
                down[finger] = true;
            } else if (down[finger] && (i >= slapEnd || rng() % 6 == 0)) {
                engine::Input::fingerUp(finger, at);
                down[finger] = false;
            } else if (down[finger] && rng() % 2 == 0) {
                engine::Input::fingerMove(finger, at);
            }
        }
        fingerFrames(1);
        check(i * kDt);
        if (HasFatalFailure()) return;
    }
    // The rules would hold trivially for a car that never left its floor, so some trips are
    // required.
    EXPECT_GE(trips, 3) << "the car travelled between the slaps";
    for (int finger = 0; finger < 10; ++finger)
        if (down[finger]) engine::Input::fingerUp(finger, {0, 0});
    engine::Input::cancelAll();
    // The rules are still checked while the remaining requests are served; a failure in this part
    // reads "at 0" whatever the time.
    fingerUntil(
        [&] {
            check(0);
            for (bool r : ev->f_btn_num)
                if (r) return false;
            return ev->now_state == S::wait;
        },
        300);
    // The wait also ends at its limit, so reaching this line does not yet prove that the requests
    // are served.
    for (bool r : ev->f_btn_num)
        EXPECT_FALSE(r);
    EXPECT_EQ(ev->now_state, S::wait);
}

} // namespace
