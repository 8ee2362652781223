// Language groups keep the variant of the launch language.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libLang.h"
#include "unit/game/frame/GameProcessFixture.h"

namespace {
using engine::GameObject;

// Checks that a language group is cut down to the child named after the launch language, for one
// group and for a whole tree. The tests set gmDat::now_lang_jp themselves, call libLang on objects
// they build, and run a world frame before counting the children that are left.
class LibLangTest : public GameProcessFixture {
protected:
    /// A group with both variants switched off.
    static GameObject& group(const char* name, GameObject* parent = nullptr) {
        // Both variants start inactive, so an active one afterwards can only have been switched on
        // by the search.
        GameObject& g = GameObject::create(name, parent);
        GameObject::create("Jp", &g).setActive(false);
        GameObject::create("En", &g).setActive(false);
        return g;
    }
    static void endFrame() { engine::World::get().frame(0.0166667f); }
};

TEST_F(LibLangTest, TheLaunchLanguageNamesTheVariant) {
    for (bool jp : {true, false}) {
        gmDat::now_lang_jp = jp;
        EXPECT_EQ(libLang::name(), jp ? "Jp" : "En");
    }
}

TEST_F(LibLangTest, OneGroupKeepsItsVariantSwitchedOn) {
    for (bool jp : {true, false}) {
        gmDat::now_lang_jp = jp;
        GameObject& g = group("logo");
        GameObject* kept = libLang::searchOne(&g);
        endFrame();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->name(), jp ? "Jp" : "En");
        EXPECT_TRUE(kept->activeSelf());
        ASSERT_EQ(g.childCount(), 1u);
        EXPECT_EQ(&g.child(0), kept);
        // Removed at once, so the pass for the other language builds its group in a world without
        // this one.
        engine::destroyImmediate(g);
    }
}

TEST_F(LibLangTest, AGroupWithoutTheVariantStaysAsItIs) {
    gmDat::now_lang_jp = false;
    GameObject& g = GameObject::create("only_jp");
    // Only the variant of the other language exists here. The search answers null and must not
    // remove it, which would leave the group empty.
    GameObject::create("Jp", &g);
    EXPECT_EQ(libLang::searchOne(&g), nullptr);
    endFrame();
    EXPECT_EQ(g.childCount(), 1u);
    EXPECT_EQ(libLang::searchOne(nullptr), nullptr);
}

TEST_F(LibLangTest, TheWholeTreeResolvesTheParentOfEveryJp) {
    gmDat::now_lang_jp = false;
    GameObject& panel = GameObject::create("panel");
    GameObject& title = group("title", &panel);
    // Here the variants sit one level down, so "wrap" is the group.
    GameObject& button = GameObject::create("button", &panel);
    GameObject& wrap = group("wrap", &button);
    // The inactive button checks that the search also goes down through objects that are switched
    // off.
    button.setActive(false);

    libLang::search(&panel);
    endFrame();
    for (GameObject* g : {&title, &wrap}) {
        ASSERT_EQ(g->childCount(), 1u) << g->name();
        EXPECT_EQ(g->child(0).name(), "En");
        EXPECT_TRUE(g->child(0).activeSelf());
    }
    // The button holds no Jp of its own, so it is not a group and keeps its child.
    EXPECT_EQ(button.childCount(), 1u);
}
} // namespace
