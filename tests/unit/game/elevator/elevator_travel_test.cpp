// The trip: the background's motion law at chosen times, the arrival frame for
// any frame time, the display following the floors, and requests on the way.
#include <algorithm>
#include <cmath>

#include "ElevatorFixture.h"
#include "engine/ui/Image.h"
#include "game/elevator/partsDisplay.h"
#include "game/settings/paramDat.h"

namespace {

// Most tests move the car with evMoveStep() or travelUntil() in steps of a chosen length, so that
// positions and times can be worked out. One floor is 800 units, and the background goes down as
// the car goes up.
class TravelTest : public ElevatorFixture {
protected:
    void SetUp() override {
        ElevatorFixture::SetUp();
        enter();
    }
    // Tests search this name for a part such as "Num_4" instead of comparing all of it.
    std::string displayLabel() const {
        return ev->actDisplay()->number->getComponent<engine::ui::Image>()->sprite->name;
    }
    std::string displayArrow() const {
        return ev->actDisplay()->arrow->getComponent<engine::ui::Image>()->sprite->name;
    }
};

constexpr double kPi = 3.14159265358979;

/// Seconds the slow-down from base takes to reach target going up:
/// base - 400 sin(pi t / 4) = target. The frame that ends a phase overshoots a
/// little, so a slow-down usually starts a few units past half a floor and ends a
/// little before its full two seconds.
double slowDownSeconds(float base, float target) {
    // A full half floor, from -400 to -800, gives asin(1) and so 2 s; from -1300 to -1600 it is
    // asin(0.75), about 1.08 s. The limit of 1 keeps asin defined when the distance comes out
    // slightly above 400.
    return 4 / kPi * std::asin(std::min(1.0, (double(base) - target) / 400.0));
}

// Steps of 0.25 s are exact in single precision, so the phase ends exactly at 2 s.
TEST_F(TravelTest, OneFloorUpTakesFourSecondsAlongTheSineLaw) {
    departFor(F::N2);
    ASSERT_EQ(ev->now_state, S::move);
    // Fifteen steps end at 3.75 s. The sixteenth is the arrival and is checked on its own, because
    // it must hit the floor exactly.
    for (int k = 1; k <= 15; ++k) {
        ev->evMoveStep(0.25f);
        const double t = 0.25 * k;
        // The first half speeds up and the second mirrors it: about -117 at 1 s, -400 at 2 s and
        // about -683 at 3 s.
        const double expected =
            t <= 2 ? -400 * (1 - std::sin(kPi * (2 - t) / 4)) : -400 - 400 * std::sin(kPi * (t - 2) / 4);
        EXPECT_NEAR(bgY(), expected, 0.01) << "at " << t << " s";
        EXPECT_EQ(ev->now_state, S::move) << "at " << t << " s";
    }
    ev->evMoveStep(0.25f);
    EXPECT_EQ(bgY(), -800.0f) << "arrived at 4 s";
    EXPECT_EQ(ev->now_state, S::arrival);
}

TEST_F(TravelTest, HalfAFloorAtTwoSecondsThenStraightIntoTheSlowDown) {
    departFor(F::N2);
    // Eight steps of 0.25 s make up the 2 s of the acceleration.
    for (int k = 0; k < 8; ++k)
        ev->evMoveStep(0.25f);
    EXPECT_EQ(bgY(), -400.0f);
    EXPECT_EQ(ev->evmov_state, M::last_move) << "one floor has no constant-speed phase";
    // The slow-down is measured from this base. The 400 units left to N2 are just what it covers.
    EXPECT_EQ(ev->floor_base_y, -400.0f);
}

// A frame time in seconds and the destination of a trip that starts at N1.
struct ArrivalCase {
    float dt;
    int floor;
};

TEST_F(TravelTest, TheArrivalFramePutsTheBackgroundExactlyAtTheFloorWhateverTheFrameTime) {
    paramSave::OptBg(0); // the scenery with far-view layers
    // One, three and seven floors at the common frame rates, and frame times that
    // do not divide a phase's two seconds.
    for (const ArrivalCase c : {ArrivalCase{1.0f / 30, F::N2},
                                {1.0f / 30, F::N4},
                                {1.0f / 30, F::R},
                                {1.0f / 60, F::N2},
                                {1.0f / 60, F::N4},
                                {1.0f / 60, F::R},
                                {1.0f / 144, F::N2},
                                {1.0f / 144, F::N4},
                                {1.0f / 144, F::R},
                                {0.017f, F::N4},
                                {0.1f, F::B2},
                                {0.37f, F::N2},
                                {0.37f, F::N5}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " to floor " << c.floor);
        paramSave::FloorMin(F::B2);
        paramSave::FloorMax(F::R);
        // Besides taking over the range, this brings the car back to N1 from the floor where the
        // case before ended; the times below count from there.
        ev->partsUpdate();
        departFor(c.floor);
        const float target = paramDat::floorPosY(c.floor);
        float before = bgY();
        float layerBefore = 0;
        // The condition never ends the trip, so the call lasts until the arrival. It is used to
        // note the positions, and the last ones noted are those before the arrival frame.
        const float t = travelUntil(
            [&] {
                before = bgY();
                layerBefore = ev->actBg()->frontSky[0]->transform().localPosition.y;
                return false;
            },
            c.dt);
        EXPECT_EQ(ev->now_state, S::arrival);
        // Compared exactly: the last step sets the floor's position and does not keep the
        // overshoot of a long frame.
        EXPECT_EQ(bgY(), target);
        EXPECT_NE(before, target) << "the frame before was still short of the floor";
        EXPECT_EQ(ev->actBg()->frontSky[0]->transform().localPosition.y, layerBefore)
            << "the layers do not move in the frame of arrival";
        EXPECT_EQ(ev->n_now_floor, c.floor);
        EXPECT_EQ(displayArrow().find("Arrow_Stop") != std::string::npos, true) << displayArrow();
        // 2 s a floor plus 2 s, ending in the first frame that reaches it.
        const float floors = std::abs(float(c.floor - F::N1));
        // For N4, three floors away, this means 8 s, and for N2 at 0.37 s a frame between 4 and
        // 4.37 s. The extra thousandth allows for rounding in the summed time.
        EXPECT_GE(t, 2 * floors + 2 - 1e-3f);
        EXPECT_LE(t, 2 * floors + 2 + c.dt + 1e-3f);
    }
}

TEST_F(TravelTest, TheDisplayCountsEachFloorWhenTheBackgroundReachesIt) {
    departFor(F::N4);
    EXPECT_NE(displayArrow().find("Arrow_Up"), std::string::npos);
    int shown = F::N1;
    travelUntil(
        [&] {
            const float y = bgY();
            // The floor changes when its position is reached, not halfway: at -1000 the display
            // still shows N2. N4 is missing here because it is reached only in the arrival frame,
            // after the last look.
            const int expected = y <= -1600 ? F::N3 : y <= -800 ? F::N2 : F::N1;
            EXPECT_EQ(ev->n_now_floor, expected) << "at " << y;
            EXPECT_GE(ev->n_now_floor, shown) << "never counts back";
            shown = ev->n_now_floor;
            return false;
        },
        1.0f / 60);
    EXPECT_NE(displayLabel().find("Num_4"), std::string::npos);
    EXPECT_FALSE(ev->f_btn_num[F::N4]);
    EXPECT_FALSE(lit(button(F::N4)));
}

TEST_F(TravelTest, ARequestOnTheWayWithMoreThanHalfAFloorLeftGivesANormalSlowDown) {
    departFor(F::N5);
    // Just past the acceleration, which ends near -400, and still 1100 units short of N3 at -1600.
    travelUntil([&] { return bgY() <= -500; }, kDt);
    ASSERT_EQ(ev->evmov_state, M::linear_move);
    ev->evPushNumBtn(F::N3);
    EXPECT_EQ(ev->n_try_floor, F::N3);
    EXPECT_EQ(ev->move_floor_num, 2) << "counted from the floor last passed";
    travelUntil([&] { return ev->evmov_state == M::last_move; }, kDt);
    // The slow-down needs 400 units, so for N3 it is due at -1200.
    EXPECT_LE(ev->floor_base_y, -1200);
    // At constant speed the car covers 800 units in 2 s, so the frame that crosses -1200 can
    // overshoot by at most 400 * kDt.
    EXPECT_GT(ev->floor_base_y, -1200 - 400 * kDt) << "half a floor before the new destination";
    const float base = ev->floor_base_y;
    const float t = travelUntil([] { return false; }, kDt);
    EXPECT_NEAR(t, slowDownSeconds(base, -1600), 2 * kDt);
    EXPECT_GT(t, 1.7f) << "a normal slow-down";
    EXPECT_EQ(bgY(), -1600.0f);
    EXPECT_EQ(ev->n_now_floor, F::N3);
    // The nearer stop only comes first; N5 stays requested and lit and is the next destination.
    EXPECT_TRUE(ev->f_btn_num[F::N5]) << "the first request waits to be served";
    EXPECT_TRUE(lit(button(F::N5)));
    EXPECT_EQ(ev->evBtnOn_All(), F::N5);
}

TEST_F(TravelTest, ARequestOnTheWayWithLessThanHalfAFloorLeftSlowsDownAtOnceAndStopsThere) {
    departFor(F::N5);
    // Leaves at most 300 units to N3, fewer than the 400 of a normal slow-down.
    travelUntil([&] { return bgY() <= -1300; }, kDt);
    ASSERT_EQ(ev->n_now_floor, F::N2);
    ev->evPushNumBtn(F::N3);
    ev->evMoveStep(kDt);
    EXPECT_EQ(ev->evmov_state, M::last_move);
    // The base is wherever the car was when the request took effect, so the slow-down is shorter
    // than 2 s, here about 1.08 s at the longest.
    const float base = ev->floor_base_y;
    const float t = travelUntil([] { return false; }, kDt);
    EXPECT_EQ(bgY(), -1600.0f);
    EXPECT_EQ(ev->n_now_floor, F::N3);
    EXPECT_NEAR(t, slowDownSeconds(base, -1600), 2 * kDt);
    EXPECT_LT(t, 1.2f) << "less than half a floor was left";
}

TEST_F(TravelTest, ARequestDuringTheAccelerationLeadsStraightIntoTheSlowDown) {
    departFor(F::N4);
    // Halfway through the 2 s of acceleration, while N2 can still be reached with a normal
    // slow-down.
    travelUntil([&] { return ev->speed_type_time >= 1; }, kDt);
    ev->evPushNumBtn(F::N2);
    EXPECT_EQ(ev->n_try_floor, F::N2);
    // Collects over both stretches of the trip whether the constant-speed phase was ever seen.
    bool linear = false;
    travelUntil(
        [&] {
            linear = linear || ev->evmov_state == M::linear_move;
            return ev->evmov_state != M::in_move;
        },
        kDt);
    EXPECT_EQ(ev->evmov_state, M::last_move);
    const float base = ev->floor_base_y;
    const float t = travelUntil(
        [&] {
            linear = linear || ev->evmov_state == M::linear_move;
            return false;
        },
        kDt);
    EXPECT_FALSE(linear);
    EXPECT_EQ(bgY(), -800.0f);
    EXPECT_NEAR(t, slowDownSeconds(base, -800), 2 * kDt);
    EXPECT_TRUE(ev->f_btn_num[F::N4]);
}

TEST_F(TravelTest, AFloorBehindTheCarOrBeyondItsDestinationDoesNotChangeTheTrip) {
    departFor(F::N5);
    // Just past N3 at -1600, so N3 itself now counts as behind the car.
    travelUntil([&] { return bgY() <= -1700; }, kDt);
    ASSERT_EQ(ev->n_now_floor, F::N3);
    ev->evPushNumBtn(F::N2);
    ev->evPushNumBtn(F::N7);
    ev->evPushNumBtn(F::N3);
    EXPECT_EQ(ev->n_try_floor, F::N5);
    // Still the four floors from N1 to N5, so none of the three presses has touched the trip.
    EXPECT_EQ(ev->move_floor_num, 4);
    for (int f : {F::N2, F::N3, F::N7}) {
        EXPECT_TRUE(ev->f_btn_num[f]) << f;
        EXPECT_TRUE(lit(button(f))) << f;
    }
    travelUntil([] { return false; }, kDt);
    EXPECT_EQ(ev->n_now_floor, F::N5);
    // N2 and N3 wait as well, but the car came up and N7 lies ahead.
    EXPECT_EQ(ev->evBtnOn_All(), F::N7) << "the direction holds while requests lie ahead";
}

TEST_F(TravelTest, GoingDownIntoTheBasementTheFarLayersWaitAtTheGroundFloorThenJump) {
    paramSave::OptBg(0);
    paramSave::FloorMin(F::B2);
    ev->partsUpdate();
    ev->n_now_floor = F::N3;
    // Moves the background to the floor set by hand; otherwise the trip would start from N3 with
    // the picture of another floor.
    ev->bgFloorPos();
    departFor(F::B2);
    const auto layer = [&] { return ev->actBg()->frontSky[0]->transform().localPosition.y; };
    travelUntil([&] { return ev->n_now_floor == F::N1; }, kDt);
    EXPECT_EQ(layer(), paramDat::BGA_frontSky_PosY(0, F::N1));
    // Going down, y rises: N1 is at 0 and B1 at 800, so 700 is shortly before B1 is reached.
    travelUntil([&] { return bgY() >= 700; }, kDt);
    EXPECT_EQ(layer(), paramDat::BGA_frontSky_PosY(0, F::N1)) << "still at the ground floor's place";
    // The layers take their new place only when the floor count changes to B1, with no movement in
    // between.
    travelUntil([&] { return ev->n_now_floor == F::B1; }, kDt);
    EXPECT_EQ(layer(), paramDat::BGA_frontSky_PosY(0, F::B1));
}

} // namespace
