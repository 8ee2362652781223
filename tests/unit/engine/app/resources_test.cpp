/*
 * Registers a template, instantiates it twice under one parent, then asks for paths nobody
 * registered. The template writes a field right after adding the component, and the component
 * copies that field when it wakes, so the copy tells which of the two came first.
 */
#include <gtest/gtest.h>

#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "unit/engine/app/ProcessFixture.h"

namespace engine {
namespace {

// Remembers what its editor-set field held when it woke.
struct Fielded : Component {
    int field = 0;
    // Starts at -1 so that a component that never woke can be told from one that woke too early,
    // which would copy the 0 of field.
    int seenAtAwake = -1;
    void awake() override { seenAtAwake = field; }
};

class ResourcesTest : public ProcessFixture {
protected:
};

TEST_F(ResourcesTest, ATemplateIsBuiltUnderItsParentAndWakesAfterItsFieldsAreSet) {
    Resources::registerTemplate("Prefabs/test", [](GameObject* parent) -> GameObject& {
        auto& root = GameObject::create("pfTest", parent);
        // The 7 is written after addComponent has returned, so awake must be held back until the
        // builder is done.
        root.addComponent<Fielded>().field = 7;
        return root;
    });
    auto& parent = GameObject::create("Canvas");
    GameObject* made = Resources::instantiate("Prefabs/test", &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &parent);
    EXPECT_EQ(made->getComponent<Fielded>()->seenAtAwake, 7);
    EXPECT_NE(Resources::instantiate("Prefabs/test", &parent), made); // a fresh instance each time
    EXPECT_TRUE(Resources::hasTemplate("Prefabs/test"));
}

TEST_F(ResourcesTest, UnknownPathsGiveNothing) {
    EXPECT_EQ(Resources::instantiate("Prefabs/none", nullptr), nullptr);
    EXPECT_FALSE(Resources::hasTemplate("Prefabs/none"));
    EXPECT_EQ(Resources::atlas("sprites/gameparts"), nullptr);
    EXPECT_EQ(Resources::atlas("img/"), nullptr);
}

} // namespace
} // namespace engine
