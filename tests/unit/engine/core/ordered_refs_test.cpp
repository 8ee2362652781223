/*
 * Checks that a list of component references gives its live entries in creation order, files each
 * once and passes over destroyed ones. The tests file marks in a scrambled order and compare
 * against the order of the make() calls, or of instantiate() for a copy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/OrderedRefs.h"
#include "engine/core/World.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;

namespace {

struct Mark : Component {
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};

class OrderedRefsTest : public ProcessFixture {
protected:
    static Mark& make(const char* name) { return GameObject::create(name).addComponent<Mark>(); }
};

TEST_F(OrderedRefsTest, ListsByCreationOrderWhateverTheOrderOfFilingAndOnceEach) {
    Mark& a = make("a");
    Mark& b = make("b");
    Mark& c = make("c");
    OrderedRefs<Mark> list;
    for (Mark* m : {&c, &a, &b, &a, &c})
        list.add(*m);
    EXPECT_EQ(list.live(), (std::vector<Mark*>{&a, &b, &c}));
    list.remove(b);
    // Removing an entry that is already out must leave the others as they are.
    list.remove(b);
    EXPECT_EQ(list.live(), (std::vector<Mark*>{&a, &c}));
}

TEST_F(OrderedRefsTest, ACopyIsANewCreationAndTheDeadDropOutUntilPruned) {
    Mark& a = make("a");
    Mark& b = make("b");
    Mark& copy = *World::get().instantiate(a.gameObject()).getComponent<Mark>();
    EXPECT_GT(copy.creationOrder(), b.creationOrder()) << "a copy is made now, not when its original was";
    OrderedRefs<Mark> list;
    for (Mark* m : {&copy, &b, &a})
        list.add(*m);
    destroyImmediate(b);
    EXPECT_EQ(list.live(), (std::vector<Mark*>{&a, &copy}));
    EXPECT_EQ(list.snapshot().size(), 3u) << "a snapshot keeps the dead handle, reading null";
    // Pruning drops the handle of b, so the size goes from three to two.
    list.prune();
    EXPECT_EQ(list.size(), 2u);
    // Filing a again after the prune must not list it twice.
    list.add(a);
    EXPECT_EQ(list.live(), (std::vector<Mark*>{&a, &copy}));
}

} // namespace
