// The doors of every design: a movement of about 0.8 s that ends in its tagged
// resting state, retargeting on a new command.
#include <cmath>

#include "CarFixture.h"
#include "game/elevator/partsDoor.h"

namespace {

using engine::GameObject;

class DoorTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        frames(1);
    }
    partsDoor& doorOf(int design) { return car.pDoor[design]->addComponent<partsDoor>(); }
    float leftX(int design) { return car.pDoor[design]->findChild("left")->transform().localPosition.x; }
    float rightX(int design) { return car.pDoor[design]->findChild("right")->transform().localPosition.x; }
    float settle(partsDoor& door) {
        return until([&] { return !door.nowMove(); }, 5);
    }
};

TEST_F(DoorTest, EveryDesignOpensAndClosesInAboutPointEightSeconds) {
    for (int d = 0; d < content::car::kDesigns; ++d) {
        partsDoor& door = doorOf(d);
        EXPECT_EQ(stateTag(*car.pDoor[d]), partsDoor::TAG_WAIT_CLOSE) << d;
        EXPECT_FLOAT_EQ(rightX(d) - leftX(d), 160) << "closed panels meet, design " << d;

        door.open(true);
        EXPECT_TRUE(door.nowMove());
        const float opening = settle(door);
        EXPECT_GT(opening, 0.75f) << d;
        EXPECT_LT(opening, 0.9f) << d;
        EXPECT_EQ(stateTag(*car.pDoor[d]), partsDoor::TAG_WAIT_OPEN) << d;
        EXPECT_FLOAT_EQ(leftX(d), -240) << d;
        EXPECT_FLOAT_EQ(rightX(d), 240) << d;

        door.open(false);
        const float closing = settle(door);
        EXPECT_GT(closing, 0.75f) << d;
        EXPECT_LT(closing, 0.9f) << d;
        EXPECT_EQ(stateTag(*car.pDoor[d]), partsDoor::TAG_WAIT_CLOSE) << d;
        EXPECT_FLOAT_EQ(leftX(d), -80) << d;
    }
}

TEST_F(DoorTest, PanelsSlideSmoothlyOutward) {
    partsDoor& door = doorOf(0);
    door.open(true);
    float last = rightX(0);
    bool between = false;
    while (door.nowMove()) {
        frames(1);
        EXPECT_GE(rightX(0), last);
        EXPECT_FLOAT_EQ(leftX(0), -rightX(0));
        between = between || (rightX(0) > 100 && rightX(0) < 220);
        last = rightX(0);
    }
    EXPECT_TRUE(between) << "the panels were seen between closed and open";
}

TEST_F(DoorTest, ACommandDuringAMovementRetargetsIt) {
    struct Case {
        bool first, second;
        const char* rests;
        float x;
    };
    partsDoor& door = doorOf(1);
    for (const Case& c : {Case{true, false, partsDoor::TAG_WAIT_CLOSE, 80},
                          Case{false, true, partsDoor::TAG_WAIT_OPEN, 240}}) {
        if (!c.first) {
            door.open(true);
            settle(door);
        }
        door.open(c.first);
        frames(20);
        door.open(c.second);
        // Passing the other resting state on the way does not end the movement.
        const float t = settle(door);
        EXPECT_LT(t, 2.0f);
        EXPECT_FALSE(door.nowMove());
        EXPECT_EQ(stateTag(*car.pDoor[1]), c.rests);
        EXPECT_FLOAT_EQ(rightX(1), c.x);
        car.pDoor[1]->setActive(false);
        car.pDoor[1]->setActive(true);
        frames(1);
    }
}

TEST_F(DoorTest, AReversalHalfWayGoesBackAtOnceFromWhereThePanelsAre) {
    struct Case {
        bool first; // the movement under way
        const char* rests;
        float x;
    };
    partsDoor& door = doorOf(0);
    for (const Case& c :
         {Case{false, partsDoor::TAG_WAIT_OPEN, 240}, Case{true, partsDoor::TAG_WAIT_CLOSE, 80}}) {
        SCOPED_TRACE(c.first ? "opening, then close" : "closing, then open");
        door.open(!c.first);
        settle(door);
        door.open(c.first);
        frames(6); // 0.1 s into the slide
        const float before = rightX(0);
        ASSERT_GT(std::abs(before - (c.first ? 80 : 240)), 1) << "the panels have moved";
        door.open(!c.first);
        // Back the way they came: each frame a small step from the last, never a
        // jump (the frame of the command may still finish the step under way).
        float last = before;
        float took = 0;
        while (door.nowMove() && took < 2) {
            frames(1);
            took += kDt;
            EXPECT_LT(std::abs(rightX(0) - last), 8) << "at " << took << " s";
            if (took > 1.5f * kDt) {
                EXPECT_TRUE(c.first ? rightX(0) <= last : rightX(0) >= last) << "at " << took << " s";
            }
            // Moving until it rests in the new target's state, not a moment less.
            if (stateTag(*car.pDoor[0]) != c.rests) {
                EXPECT_TRUE(door.nowMove()) << "at " << took << " s";
            }
            last = rightX(0);
        }
        // 0.1 s out, 0.1 s back, and the frame in which the door sees it rest.
        EXPECT_LT(took, 0.2f) << "it rests as soon as it is back";
        EXPECT_EQ(stateTag(*car.pDoor[0]), c.rests);
        EXPECT_FLOAT_EQ(rightX(0), c.x);
    }
}

TEST_F(DoorTest, ADoorHiddenWhileMovingIsIdleWhenShownAgain) {
    for (bool openf : {true, false}) {
        partsDoor& door = doorOf(openf ? 1 : 2);
        GameObject& obj = door.gameObject();
        if (!openf) {
            door.open(true);
            settle(door);
        }
        door.open(openf);
        frames(10);
        ASSERT_TRUE(door.nowMove());
        obj.setActive(false);
        obj.setActive(true);
        EXPECT_FALSE(door.nowMove()) << openf;
        frames(1);
        EXPECT_EQ(stateTag(obj), partsDoor::TAG_WAIT_CLOSE);
        // And it moves as before on the next command.
        door.open(true);
        EXPECT_GT(settle(door), 0.75f);
        EXPECT_EQ(stateTag(obj), partsDoor::TAG_WAIT_OPEN);
    }
}

TEST_F(DoorTest, AMovementEndsAtOnceWhenTheDoorAlreadyRestsThere) {
    partsDoor& door = doorOf(2);
    door.open(false);
    EXPECT_TRUE(door.nowMove());
    frames(1);
    EXPECT_FALSE(door.nowMove());
}

TEST_F(DoorTest, ShownAgainTheDoorStartsClosed) {
    partsDoor& door = doorOf(3);
    door.open(true);
    settle(door);
    car.pDoor[3]->setActive(false);
    car.pDoor[3]->setActive(true);
    frames(1);
    EXPECT_EQ(stateTag(*car.pDoor[3]), partsDoor::TAG_WAIT_CLOSE);
    EXPECT_FLOAT_EQ(rightX(3), 80);
}

} // namespace
