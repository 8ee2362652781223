/*
 * Checks the lookups that turn floors into positions and back: the scroll height of each floor,
 * the far-view layers, the halfway points, the button table and the starting floor. Floors are
 * indexes from 0 (B2) through 2 (N1) to 9 (R), and y falls by 800 for each floor climbed. The
 * tests call static functions and tables directly, so they need no fixture and no order among
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/settings/paramDat.h"
#include "unit/game/toolkit/LogCapture.h"

using F = paramValue::FLOOR;

TEST(FloorGeometry, FloorPositions) {
    EXPECT_FLOAT_EQ(paramDat::floorPosY(F::R), -5600);
    EXPECT_FLOAT_EQ(paramDat::floorPosY(F::B2), 1600);
    EXPECT_FLOAT_EQ(paramDat::floorPosY(F::N1), 0);
    EXPECT_FLOAT_EQ(paramDat::floorPosY(F::N7), -4800);
}

// Between two floors the answer is the floor last reached in the direction of travel. Since y
// falls on the way up, 801 is still B2 (0) and 800 is B1 (1); on the way down 799 is still N1 (2)
// and 800 is B1.
TEST(FloorGeometry, FloorReachedByTheBackground) {
    struct Case {
        float y;
        bool up;
        int floor;
    };
    for (const Case& c : {Case{800, true, 1},
                          {801, true, 0},
                          {-5600, true, 9},
                          {1600, true, 0},
                          {-4800, false, 8},
                          {-4801, false, 9},
                          {1600, false, 0},
                          {0, false, 2},
                          {799, false, 2},
                          {800, false, 1}})
        EXPECT_EQ(paramDat::posYFloor(c.y, c.up), c.floor) << c.y << (c.up ? " up" : " down");
}

TEST(FloorGeometry, FarViewLayers) {
    EXPECT_FLOAT_EQ(paramDat::BGA_frontSky_PosY(3, F::N1), -390);
    EXPECT_FLOAT_EQ(paramDat::BGA_frontSky_PosY(1, F::N4), 1900);
    // B2 and B1 share -350. From N1 the layer moves evenly up to R: (5000 + 100) / 7 = 728.571 a
    // floor, so N2 lies at -100 + 728.571 = 628.571.
    const float layer0[] = {-350,      -350,      -100,      628.571f,  1357.143f,
                            2085.714f, 2814.286f, 3542.857f, 4271.429f, 5000};
    for (int f = 0; f < 10; ++f)
        EXPECT_NEAR(paramDat::BGA_frontSky_PosY(0, f), layer0[f], 0.001) << f;
}

TEST(FloorGeometry, AFarViewLayerOrFloorOutsideTheTableIsLoggedAndTheNearestStandsIn) {
    struct Case {
        int type, floor;
        float expected;
    };
    // Layer and floor are clamped separately: layer 6 reads layer 5, layer -1 reads layer 0, and
    // floor 42 reads R.
    for (const Case& c : {Case{6, F::N1, -200}, Case{-1, F::R, 5000}, Case{1000000, F::B2, -200},
                          Case{0, F::max, 5000}, Case{0, -1, -350}, Case{3, 42, 4200}}) {
        LogCapture logs;
        EXPECT_FLOAT_EQ(paramDat::BGA_frontSky_PosY(c.type, c.floor), c.expected) << c.type << " " << c.floor;
        EXPECT_TRUE(logs.any(engine::LogLevel::Error)) << c.type << " " << c.floor;
    }
    // Layer 5 at R is the last valid pair and must stay silent, which pins the upper edge of both
    // ranges.
    LogCapture quiet;
    paramDat::BGA_frontSky_PosY(5, F::R);
    EXPECT_FALSE(quiet.any(engine::LogLevel::Error));
    // The last floor has no floor above: halfway up from it stays there.
    LogCapture logs;
    EXPECT_FLOAT_EQ(paramDat::half_MovePosY(F::R, true, 0), 5000);
}

// Layer -1 selects the floor positions, so N1 going up gives the middle of 0 and -800. Layer 0
// uses its far-view values: B1 and N1 give (-350 - 100) / 2 = -225.
TEST(FloorGeometry, HalfwayToTheNextFloor) {
    EXPECT_FLOAT_EQ(paramDat::half_MovePosY(F::N1, true, -1), -400);
    EXPECT_FLOAT_EQ(paramDat::half_MovePosY(F::N1, false, -1), 400);
    EXPECT_FLOAT_EQ(paramDat::half_MovePosY(F::B1, true, 0), -225);
}

TEST(FloorGeometry, ButtonPositionTable) {
    // The row is the number of buttons less one, so row 6 is the layout for seven buttons and slot
    // 1 its second-lowest floor.
    const engine::Vec3 p = paramValue::evNumberButton_Pos[6][1];
    EXPECT_EQ(p, (engine::Vec3{44, -90, 0}));
    EXPECT_EQ(paramValue::evNumberButton_Pos[0][1], (engine::Vec3{1, 1, 1}));
    // With two columns every slot sits higher than the one before it, or level with it.
    for (int row = 5; row < 10; ++row)
        for (int s = 1; s <= row; ++s)
            EXPECT_GE(paramValue::evNumberButton_Pos[row][s].y, paramValue::evNumberButton_Pos[row][s - 1].y);
}

TEST(FloorGeometry, DirectionOfTravel) {
    EXPECT_EQ(paramDat::getEvMove(true), paramValue::EV_MOVE::up);
    EXPECT_EQ(paramDat::getEvMove(false), paramValue::EV_MOVE::down);
}

TEST(FloorGeometry, TheCarStartsOnTheGroundFloorWheneverItsRangeHoldsItElseOnItsLowestFloor) {
    struct Case {
        int min, max, start;
    };
    for (const Case& c : {Case{F::B2, F::R, F::N1}, Case{F::N1, F::N1, F::N1}, Case{F::B2, F::N1, F::N1},
                          Case{F::N1, F::N5, F::N1}, Case{F::B2, F::B1, F::B2}, Case{F::N3, F::R, F::N3}})
        EXPECT_EQ(paramDat::startFloor(c.min, c.max), c.start) << c.min << ".." << c.max;
}
