/*
 * Checks a one-instance-per-type component base by adding a small probe component to objects and
 * reading it back through Instance(). The probe counts its accepted wake-ups, and a log capture
 * held by the fixture records the error lines of failed reads. Each test creates or destroys
 * objects first and reads afterwards, because the answer depends on which probe is alive at that
 * moment.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/World.h"
#include "game/toolkit/libSingle.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {

struct Solo : libSingle<Solo> {
    int setups = 0;
    void awake() override {
        if (singletonAwake()) ++setups;
    }
};

struct Bystander : engine::Component {};

class LibSingleTest : public GameProcessFixture {
protected:
    LogCapture logs;
};

TEST_F(LibSingleTest, EveryReadWithoutAnInstanceLogsItsClassName) {
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "Solois nothing"), 2);

    auto& solo = engine::GameObject::create("solo").addComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), &solo);
    // The count is still 2 from the two failed reads above, so a read that finds the instance logs
    // nothing.
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "Solois nothing"), 2);
}

TEST_F(LibSingleTest, TheFirstInstanceWinsAndSurvivesSceneLoads) {
    auto& first = engine::GameObject::create("first");
    auto& solo = first.addComponent<Solo>();
    EXPECT_EQ(solo.setups, 1);
    EXPECT_EQ(&first.scene(), &engine::World::get().persistentScene());

    auto& second = engine::GameObject::create("second");
    // The second component shows how far a rejected duplicate reaches: only the extra Solo goes,
    // while its object and neighbour stay alive in the ordinary scene.
    second.addComponent<Bystander>();
    second.addComponent<Solo>();
    EXPECT_EQ(second.getComponent<Solo>(), nullptr);
    EXPECT_NE(second.getComponent<Bystander>(), nullptr);
    EXPECT_TRUE(second.isAlive());
    EXPECT_NE(&second.scene(), &engine::World::get().persistentScene());
    EXPECT_EQ(Solo::Instance(), &solo);
    EXPECT_FALSE(logs.any(engine::LogLevel::Error));
}

TEST_F(LibSingleTest, AfterTheInstanceIsDestroyedTheNextReadSearchesAgain) {
    auto& first = engine::GameObject::create("first");
    first.addComponent<Solo>();
    engine::destroyImmediate(first);
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "Solois nothing"), 1);

    auto& again = engine::GameObject::create("again").addComponent<Solo>();
    EXPECT_EQ(again.setups, 1);
    EXPECT_EQ(Solo::Instance(), &again);
}

} // namespace
