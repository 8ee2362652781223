#pragma once
// The floor-range control of the options panel: a vertical bar between two handles,
// the top one choosing the highest floor, the bottom one the lowest. A held handle
// follows the finger over a column of touch zones (zone i is floor i for the bottom
// handle, floor i - 2 for the top one); the drawing follows at once, and the range
// is stored and handed on only when the finger lifts, and only if it changed. The
// range never shrinks below two floors.
//
// Local units of the control, y up: floor n (0 = B2 … 9 = R) has a row 42 high
// whose bottom edge is at 42 n - 210.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/toolkit/paramValue.h"

class pFloorbtn : public engine::Component {
public:
    /// Floor labels by paramValue::FLOOR.
    std::array<engine::ui::SpritePtr, paramValue::FLOOR::max> img_floornum;
    /// The label of the highest floor, on the top handle.
    engine::Ref<engine::GameObject> _chg_numtop;
    /// The label of the lowest floor, on the bottom handle.
    engine::Ref<engine::GameObject> _chg_numbottom;
    /// The bar between the handles; its layout size is changed.
    engine::Ref<engine::GameObject> obj_gauge;
    /// The car icon, centred on the range.
    engine::Ref<engine::GameObject> obj_icon;
    /// The top handle (the highest floor).
    engine::Ref<engine::GameObject> obj_btnU;
    /// The bottom handle (the lowest floor).
    engine::Ref<engine::GameObject> obj_btnD;
    /// The touch zones, each with a box collider.
    std::vector<engine::Ref<engine::GameObject>> obj_fltouch;
    /// The range shown (paramValue::FLOOR), stored only when the finger lifts.
    int now_min = 0;
    /// See now_min.
    int now_max = 0;
    /// Hears each stored change (the panel hands it to the car).
    std::function<void()> _act_cb = [] {};
    /// The held handle: 0 none, -1 the top one, 1 the bottom one.
    int btn_tapf = 0;

    /// A floor's row height, in the control's local units.
    static constexpr int ROW = 42;
    /// The handles' touch areas: 80 x 60, reaching 60 units away from the range.
    static constexpr float HANDLE_W = 80, HANDLE_H = 60;

    /// Loads the stored range, gives the handles their touch areas and draws.
    void init(std::function<void()> act_cb);
    /// Places handles, bar and icon and shows the two labels for now_min and now_max.
    void picUpd();
    /// The bottom edge of floor num's row.
    static int fPy(int num) { return ROW * num - 210; }
    /// Moves the lowest (min) or highest floor to num, unless that would leave fewer
    /// than two floors.
    void floorChg(bool min, int num);
    /// Stores a changed range and calls back; nothing when it is unchanged.
    void floorUpdChk();
    /// This frame's touches, all of them; true when the control handled one.
    bool touchAct();

    /// The class's name for log lines.
    const char* typeName() const override { return "pFloorbtn"; }
};
