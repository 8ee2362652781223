// The floor displays: a floor's label with the direction arrow.
#include "CarFixture.h"
#include "engine/ui/Image.h"
#include "unit/game/toolkit/LogCapture.h"

namespace {

using F = paramValue::FLOOR;
using M = paramValue::EV_MOVE;

class DisplayTest : public CarFixture {
protected:
    // Gives the name of the sprite a part shows, or an empty string when it has none, so a missing
    // sprite fails the comparison instead of crashing the test.
    static std::string shows(const engine::Ref<engine::GameObject>& part) {
        const auto& sprite = part->getComponent<engine::ui::Image>()->sprite;
        return sprite ? sprite->name : "";
    }
};

// picMove() sets the label and the arrow together, while picFloor() takes just a floor and shows
// the stop arrow with it.
TEST_F(DisplayTest, EveryDesignShowsAFloorAndAnArrow) {
    for (int d = 0; d < content::car::kDesigns; ++d) {
        partsDisplay& display = *car.pDisplay[d];
        const std::string base = "S3_Elev_Disp_" + content::car::letter(d) + "_";
        display.picMove(F::N4, M::up);
        EXPECT_EQ(shows(display.number), base + "Num_4");
        EXPECT_EQ(shows(display.arrow), base + "Arrow_Up");
        display.picMove(F::B2, M::down);
        EXPECT_EQ(shows(display.number), base + "Num_B2");
        EXPECT_EQ(shows(display.arrow), base + "Arrow_Down");
        display.picFloor(F::R);
        EXPECT_EQ(shows(display.number), base + "Num_R");
        EXPECT_EQ(shows(display.arrow), base + "Arrow_Stop");
    }
}

TEST_F(DisplayTest, AFloorOrDirectionOutsideTheTablesLeavesTheDisplayAsItWas) {
    partsDisplay& display = *car.pDisplay[0];
    display.picMove(F::N2, M::up);
    LogCapture logs;
    display.picFloor(F::max);
    // The floor is valid here and only the direction is not, yet the label must stay at 2: both
    // arguments are checked before either image changes.
    display.picMove(F::N3, 3);
    display.picMove(-1, M::stop);
    // The bad floor was given to picFloor(), but the message names picMove with direction 1,
    // because picFloor() passes its floor on with M::stop.
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "partsDisplay.picMove: no floor 10 or direction 1"), 1);
    EXPECT_EQ(shows(display.number), "S3_Elev_Disp_A_Num_2");
    EXPECT_EQ(shows(display.arrow), "S3_Elev_Disp_A_Arrow_Up");
}

} // namespace
