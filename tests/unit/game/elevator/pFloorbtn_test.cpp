// The floor-range control of the real panel: its drawing for a range, the handles
// dragged over the touch zones, and what is stored when the finger lifts.
#include "PanelFixture.h"
#include "game/elevator/pFloorbtn.h"

namespace {

class FloorRange : public PanelFixture {
protected:
    /// Opens the panel and rebinds the control to a callback that counts.
    pFloorbtn& bound() {
        open();
        pFloorbtn& control = *panel->scp_floor;
        control.init([this] { ++calls; });
        return control;
    }
    static engine::Vec3 at(const engine::Ref<engine::GameObject>& obj) {
        return obj->transform().localPosition;
    }
    /// Holds the handle ("obj_btnU" or "obj_btnD") and drags it onto zone i.
    static void drag(const std::string& handle, int zone) {
        down(0, handle);
        fingerFrames(1);
        moveTo(0, "floor_zone_" + std::to_string(zone));
        fingerFrames(1);
    }
    static void lift() {
        up(0);
        fingerFrames(1);
    }
    int calls = 0;
};

struct Geometry {
    int min, max;
    float top, bottom, centre, barHeight;
    const char* topLabel;
    const char* bottomLabel;
};

TEST_F(FloorRange, DrawsHandlesBarIconAndLabelsForTheStoredRange) {
    const Geometry cases[] = {
        {2, 8, 168, -126, 21, 296, "S2_Floor_Num_7", "S2_Floor_Num_1"}, // a fresh install
        {0, 9, 210, -210, 0, 422, "S2_Floor_Num_R", "S2_Floor_Num_B2"},
    };
    pFloorbtn& control = bound();
    for (const Geometry& g : cases) {
        SCOPED_TRACE(testing::Message() << g.min << ".." << g.max);
        paramSave::FloorMin(g.min);
        paramSave::FloorMax(g.max);
        control.init([] {});
        EXPECT_EQ(at(control.obj_btnU), (engine::Vec3{0, g.top, 0}));
        EXPECT_EQ(at(control.obj_btnD), (engine::Vec3{0, g.bottom, 0}));
        EXPECT_EQ(at(control.obj_gauge), (engine::Vec3{0, g.centre, 0}));
        EXPECT_EQ(at(control.obj_icon), (engine::Vec3{0, g.centre, 0}));
        EXPECT_EQ(control.obj_gauge->transform().size, (engine::Vec2{32, g.barHeight}));
        EXPECT_EQ(spriteOf(*control._chg_numtop), g.topLabel);
        EXPECT_EQ(spriteOf(*control._chg_numbottom), g.bottomLabel);
    }
}

TEST_F(FloorRange, TheHandlesTouchAreasReachAwayFromTheRange) {
    pFloorbtn& control = bound();
    const auto* top = control.obj_btnU->getComponent<engine::ui::BoxCollider2D>();
    const auto* bottom = control.obj_btnD->getComponent<engine::ui::BoxCollider2D>();
    EXPECT_EQ(top->offset, (engine::Vec2{0, 30}));
    EXPECT_EQ(bottom->offset, (engine::Vec2{0, -30}));
    EXPECT_EQ(top->size, (engine::Vec2{80, 60}));
    EXPECT_EQ(bottom->size, (engine::Vec2{80, 60}));
}

TEST_F(FloorRange, AHeldHandleIsLitAndFollowsTheFingerAtOnceButStoresOnlyOnLift) {
    pFloorbtn& control = bound();
    drag("obj_btnD", 0);
    EXPECT_EQ(control.btn_tapf, 1);
    EXPECT_TRUE(control.obj_btnD->getComponent<engine::anim::Animator>()->getBool("b_On"));
    EXPECT_FALSE(control.obj_btnU->getComponent<engine::anim::Animator>()->getBool("b_On"));
    EXPECT_EQ(control.now_min, 0);
    EXPECT_EQ(at(control.obj_btnD).y, -210);
    EXPECT_EQ(paramSave::FloorMin(), 2) << "not stored while held";
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(soundsOf("se_ui_ok2"), 1);

    lift();
    EXPECT_EQ(control.btn_tapf, 0);
    EXPECT_FALSE(control.obj_btnD->getComponent<engine::anim::Animator>()->getBool("b_On"));
    EXPECT_EQ(paramSave::FloorMin(), 0);
    EXPECT_EQ(paramSave::FloorMax(), 8);
    EXPECT_EQ(calls, 1);
}

TEST_F(FloorRange, LiftingWithoutAChangeStoresNothingAndDoesNotCallBack) {
    pFloorbtn& control = bound();
    // Zone 10 stands for floor 8 under the top handle: where it already is.
    drag("obj_btnU", 10);
    lift();
    EXPECT_EQ(control.now_max, 8);
    EXPECT_EQ(calls, 0);
    // Moved away and back before the lift: still nothing to store.
    drag("obj_btnU", 6);
    moveTo(0, "floor_zone_10");
    fingerFrames(1);
    lift();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(paramSave::FloorMax(), 8);
}

TEST_F(FloorRange, TheRangeShrinksToTwoNeighbouringFloorsButNeverToOne) {
    pFloorbtn& control = bound();
    drag("obj_btnD", 8); // onto the highest floor
    EXPECT_EQ(control.now_min, 2);
    moveTo(0, "floor_zone_7");
    fingerFrames(1);
    EXPECT_EQ(control.now_min, 7);
    lift();

    drag("obj_btnU", 9); // zone 9 is floor 7 for the top handle: the lowest floor
    EXPECT_EQ(control.now_max, 8);
    lift();
    EXPECT_EQ(paramSave::FloorMin(), 7);
    EXPECT_EQ(paramSave::FloorMax(), 8);
}

TEST_F(FloorRange, TheTwelveZonesReachFromB2ForTheBottomHandleToRForTheTopOne) {
    pFloorbtn& control = bound();
    ASSERT_EQ(control.obj_fltouch.size(), 12u);
    drag("obj_btnU", 11);
    EXPECT_EQ(control.now_max, paramValue::FLOOR::R);
    lift();
    drag("obj_btnD", 0);
    EXPECT_EQ(control.now_min, paramValue::FLOOR::B2);
    lift();
    EXPECT_EQ(calls, 2);
}

} // namespace
