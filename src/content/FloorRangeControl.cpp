// The floor-range control: the column, the touch zones, the bar with its icon, and
// the two handles, each carrying the label of the floor it stands at.
#include <string>

#include "content/CarLabels.h"
#include "content/CarPieces.h"
#include "content/OptionsPanelBuild.h"
#include "content/OptionsPanelLayout.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Image.h"
#include "game/elevator/pFloorbtn.h"

namespace content::options {

using engine::GameObject;

namespace {

// A handle drawn on the far side of its edge of the range: the top one above, the
// bottom one below, where its touch area reaches.
GameObject& handle(GameObject& control, const char* name, const char* spriteName, bool top) {
    GameObject& obj = car::picture(control, name, spriteName, {0, 0});
    obj.transform().pivot = {0.5f, top ? 0.0f : 1.0f};
    obj.addComponent<engine::anim::Animator>(handleController());
    return obj;
}

} // namespace

pFloorbtn& buildFloorControl(GameObject& board) {
    GameObject& control = car::holder(board, "scp_floor", kFloorPos);
    auto& floor = control.addComponent<pFloorbtn>();
    car::picture(control, "bg", "S2_Floor_Bg", {0, 0});

    // Zone i spans the rows of floor i (for the bottom handle, whose finger rests just
    // under the lowest row) and of floor i - 2 (for the top one, just above the highest).
    for (int i = 0; i < kFloorZones; ++i) {
        GameObject& zone = GameObject::create("floor_zone_" + std::to_string(i), &control);
        const float h = float(pFloorbtn::ROW);
        zone.transform().size = {kFloorZoneW, h};
        zone.transform().localPosition = {0, kFloorZoneBottom + h * float(i) + h / 2, 0};
        auto& box = zone.addComponent<engine::ui::BoxCollider2D>();
        box.size = zone.transform().size;
        floor.obj_fltouch.push_back(zone);
    }

    GameObject& bar = GameObject::create("obj_gauge", &control);
    bar.addComponent<engine::ui::Image>().color = kFloorBar;
    floor.obj_gauge = bar;
    floor.obj_icon = car::picture(control, "obj_icon", "S2_Floor_Icon", {0, 0});

    GameObject& up = handle(control, "obj_btnU", "S2_Floor_Arrow_Up", true);
    GameObject& down = handle(control, "obj_btnD", "S2_Floor_Arrow_Down", false);
    floor.obj_btnU = up;
    floor.obj_btnD = down;
    for (int f = 0; f < paramValue::FLOOR::max; ++f)
        floor.img_floornum[f] = car::sprite(std::string("S2_Floor_Num_") + car::kFloorLabels[f]);
    floor._chg_numtop = car::picture(up, "numtop", "S2_Floor_Num_R", {kFloorLabelX, kFloorLabelY});
    floor._chg_numbottom = car::picture(down, "numbottom", "S2_Floor_Num_B2", {kFloorLabelX, -kFloorLabelY});

    spriteCaption(control, "S2_Floor_Stop", {0, kFloorCaptionY});
    return floor;
}

} // namespace content::options
