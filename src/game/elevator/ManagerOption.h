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
    // The panel's parts, owned by the scene (its builder sets them, optInit finds the
    // volume gauge's); the manager only holds them.
    /// The car the changes reach at once.
    engine::Ref<ManagerElevator> _mng_Elevator;
    /// Closes the panel (its press animation first).
    engine::Ref<engine::GameObject> btn_close;
    /// Goes back to the title through the black scene fade.
    engine::Ref<engine::GameObject> btn_btitle;
    /// The ring round the close button that fills over the idle time.
    engine::Ref<engine::ui::Image> _img_close_waku;
    /// Game seconds since the last touch on the panel; at CLOSE_CTT_MAX it closes itself.
    float close_count = 0;
    /// The option buttons, one per option, by paramValue::OPT.
    std::array<engine::Ref<pPausebtn>, paramValue::OPT::max> scp_optd;
    /// The floor-range control.
    engine::Ref<pFloorbtn> scp_floor;
    /// The volume gauge's object; optInit finds its parts below it.
    engine::Ref<engine::GameObject> obj_vol_other;
    /// The gauge's touch zones, one per level 0..OPT_VOL_MAX ("hit_volf_<k>").
    std::array<engine::Ref<engine::GameObject>, 6> obj_hit_other;
    /// The gauge's flag, placed at the level ("Flag").
    engine::Ref<engine::GameObject> obj_flag_other;
    /// The gauge's filled bar, a fifth a level ("Gauge").
    engine::Ref<engine::ui::Image> img_gauge_other;
    /// Runs when the panel has closed (after the flush); actSet sets it.
    std::function<void()> _end_act = [] {};
    /// Shown while the last save of the settings failed: they are in memory only.
    engine::Ref<engine::GameObject> obj_not_saved;

    /// Builds the panel; the elevator calls it once at its start.
    void optInit();
    /// Opens the panel.
    void optOn();
    /// Flushes the settings, closes the panel, then calls the end action.
    void optOff();
    /// The panel is open.
    bool nowOptAct() const;
    /// The action that follows every closing (the car takes over again).
    void actSet(std::function<void()> end_act);
    /// Shows level num on the gauge and, unless first, stores it.
    void volOther_Change(int num, bool first);
    /// The button's hit animation; end_cb once it reaches "Exit".
    void btnAct(engine::GameObject* obj, std::function<void()> end_cb);
    /// How many option buttons the panel has.
    static int optMax() { return paramValue::OPT::max; }

    /// The class's name for log lines.
    const char* typeName() const override { return "ManagerOption"; }
    /// Nothing: the panel is built by optInit, from the elevator's start.
    void startEx() override {}
    /// While open: the option buttons, the floor range and the gauge take touches; 20 s
    /// without one closes the panel; close and the title button act after their animation.
    void updateEx() override;

private:
    // What the close button's animation ends in: after 20 s idle, after a press of
    // close, after a press of the title button.
    void autoCloseEnd();
    void closeEnd();
    void titleEnd();
};
