#pragma once
// The parents' options panel of the elevator scene: eight option buttons, the
// floor-range control, the volume gauge, the close button with its 20 s idle ring
// and the way back to the title. A second scene manager beside the elevator's; its
// object is off while the car runs. Every change reaches the car at once; closing
// flushes the settings to disk.
#include <array>
#include <functional>

#include "engine/core/GameObject.h"
#include "game/frame/gmManager.h"
#include "game/toolkit/paramValue.h"

class ManagerElevator;
class pPausebtn;
class pFloorbtn;
namespace engine::ui {
class Image;
}

class ManagerOption : public gmManager {
public:
    engine::Ref<ManagerElevator> _mng_Elevator;
    engine::Ref<engine::GameObject> btn_close;
    engine::Ref<engine::GameObject> btn_btitle;
    engine::Ref<engine::ui::Image> _img_close_waku;
    float close_count = 0;
    /// One button per option, by paramValue::OPT.
    std::array<engine::Ref<pPausebtn>, paramValue::OPT::max> scp_optd;
    engine::Ref<pFloorbtn> scp_floor;
    engine::Ref<engine::GameObject> obj_vol_other;
    std::array<engine::Ref<engine::GameObject>, 6> obj_hit_other;
    engine::Ref<engine::GameObject> obj_flag_other;
    engine::Ref<engine::ui::Image> img_gauge_other;
    std::function<void()> _end_act = [] {};

    /// Builds the panel; the elevator calls it once at its start.
    void optInit();
    /// Opens the panel.
    void optOn();
    /// Flushes the settings, closes the panel, then calls the end action.
    void optOff();
    /// The panel is open.
    bool nowOptAct() const;
    void actSet(std::function<void()> end_act);
    /// Shows level num on the gauge and, unless first, stores it.
    void volOther_Change(int num, bool first);
    /// The button's hit animation; end_cb once it reaches "Exit".
    void btnAct(engine::GameObject* obj, std::function<void()> end_cb);
    static int optMax() { return paramValue::OPT::max; }

    const char* typeName() const override { return "ManagerOption"; }
    void startEx() override {}
    void updateEx() override;

private:
    // What the close button's animation ends in: after 20 s idle, after a press of
    // close, after a press of the title button.
    void autoCloseEnd();
    void closeEnd();
    void titleEnd();
};
