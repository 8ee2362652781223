/*
 * Checks that broken engine rules abort the process with a message that names the fault. Each
 * death test runs its statement in a child process, so the abort does not end the test program.
 * Objects are set up in the ordinary way first, and only the faulty access is left to the child.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;

namespace {

class EngineAssertTest : public ProcessFixture {
protected:
    void SetUp() override {
#ifdef NDEBUG
        // Without the skip, the death tests would fail here because nothing aborts.
        GTEST_SKIP() << "release builds compile the checks out";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(EngineAssertTest, AFailedCheckNamesTheFaultAndWhereAndAborts) {
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "arithmetic broke"),
                 "assert_test.cpp:[0-9]+: .*1 \\+ 1 == 3.*arithmetic broke");
}

TEST_F(EngineAssertTest, ReadingThroughTheRefOfADestroyedObjectIsCaught) {
    Ref<GameObject> gone(GameObject::create("gone"));
    destroyImmediate(*gone);
    EXPECT_FALSE(gone) << "testing a handle stays allowed";
    EXPECT_DEATH((void)gone->name(), "Ref whose object is gone");
    // A Ref that was never set takes the same check, here through operator* instead of the arrow.
    EXPECT_DEATH((void)(*Ref<GameObject>()).name(), "Ref whose object is gone or was never set");
}

TEST_F(EngineAssertTest, AChildOrRootIndexOutOfRangeIsCaught) {
    auto& parent = GameObject::create("parent");
    GameObject::create("only", &parent);
    EXPECT_EQ(parent.child(0).name(), "only");
    EXPECT_DEATH((void)parent.child(1), "child index out of range");
    Scene& scene = *World::get().activeScene();
    EXPECT_DEATH((void)scene.root(scene.rootCount()), "root index out of range");
}

} // namespace
