#pragma once
// The elevator scene's manager: the car as a simple collective elevator. It reads
// the children's touches, lights and clears requests, opens and closes the doors
// on its timers, runs the trip (the background slides by the motion law while the
// display counts floors and the hum plays), speaks through the sound selection,
// lets the touch and illustration effects answer taps, and watches for the long
// press that opens the parents' options panel, which stands the car still. Keys
// play too: floors, the open button, letters' pictures and sparkles.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/frame/gmManager.h"
#include "game/toolkit/paramValue.h"

struct KeyAction;
class pCamera;
class pTouchEffect;
class pItemEffect;
class partsBg;
class partsButton;
class partsDisplay;
class partsDoor;
class ManagerOption;
namespace engine::ui {
class Canvas;
class Image;
} // namespace engine::ui

class ManagerElevator : public gmManager {
public:
    struct EV_STATE {
        enum : int { wait, btn_on, move, arrival };
    };
    struct EV_MOVST {
        enum : int { in_move, linear_move, last_move };
    };

    // ---- scene references ----
    engine::Ref<pCamera> _pCamera;
    engine::Ref<engine::GameObject> _this_canvas;
    engine::Ref<pTouchEffect> _pTouchEfc;
    engine::Ref<pItemEffect> _pItemEfc;
    std::vector<engine::Ref<partsBg>> _pBg;
    std::vector<engine::Ref<engine::GameObject>> _pDoor;
    std::vector<engine::Ref<partsDisplay>> _pDisplay;
    std::vector<engine::Ref<partsButton>> _pBtn;
    std::vector<engine::Ref<engine::GameObject>> _pOpen;
    /// Made at start: the door component of each door object.
    std::vector<engine::Ref<partsDoor>> _scpDoor;
    engine::Ref<ManagerOption> _mngOption;
    engine::Ref<engine::GameObject> _btn_option;
    engine::Ref<engine::ui::Image> _img_setting_waku;

    // ---- the option gesture ----
    float option_open_time = 0;
    float disp_tap_time = 0;
    bool disp_flg = false;
    /// The option button is shown and its ring counts (after the first phase).
    bool option_count_flg = false;
    /// Where touch 0 came to rest (design coordinates): the count runs while it
    /// stays near, and starts again where a drag takes it.
    engine::Vec3 disp_rest_pos;
    /// The fingers down when the panel closed must all lift before a new long press.
    bool disp_lift_flg = false;

    // ---- simulation state ----
    engine::tween::Tween evloop_tween;
    int now_state = EV_STATE::wait;
    std::array<bool, paramValue::FLOOR::max> f_btn_num{};
    bool f_door_open = false;
    bool f_floor_move = false;
    bool f_now_upper = true;
    bool f_push_openbtn = false;
    float t_open_wait = 0;
    float t_close_wait = 0;
    float t_arrival_wait = 0;
    float bef_pos_y = 0;
    int n_now_floor = 0;
    int n_last_btn = 0;
    int n_try_floor = 0;
    int evmov_state = EV_MOVST::in_move;
    /// Summed in double precision: a phase must end in the frame its time is reached.
    double speed_type_time = 0;
    int move_floor_num = 0;
    float floor_base_y = 0;
    bool ev_announce_flg = false;
    float ev_announce_time = 0;

    const char* typeName() const override { return "ManagerElevator"; }
    void startEx() override;
    void updateEx() override;

    // ---- the controller ----
    /// Resets the car and shows the chosen designs afresh; ends any trip.
    void partsUpdate();
    static int fMin();
    static int fMax();
    partsButton* actBtn() const;
    partsDisplay* actDisplay() const;
    partsDoor* actDoor() const;
    partsBg* actBg() const;
    engine::GameObject* scpOpen() const;
    void stateChange(int next);
    void evPushNumBtn(int _num);
    /// Opens or closes the doors; true when something changed.
    bool evDoorOC(bool _open);
    /// The next requested floor above, below, or in the current direction first; -1 for none.
    int evBtnOn_Upper() const;
    int evBtnOn_Lower() const;
    int evBtnOn_All() const;
    /// Touches on the panel this frame; true when a panel element was touched.
    bool actEvButton();
    void loop_Opt_or_Tap();
    /// This frame's key presses, each by the key table (ManagerElevatorKeys.cpp).
    void keyPlay();
    /// One key's action, by the rules a finger on the panel obeys.
    void keyAct(const KeyAction& a);
    void act_ChangeCamera(int no);
    void stop_Camera();
    /// The first rule of a sound car that the state breaks now, as "RULE: what was
    /// seen"; empty while all hold (ManagerElevatorRules.cpp).
    std::string brokenRule() const;

    // ---- the travel ----
    /// The background slot: the sceneries, then paramValue::CAMERA_BG, the camera's.
    int getBg() const;
    void bgFloorPos();
    void evMoveInit(bool first);
    void evMoveLoop();
    /// One travel step of dt seconds (evMoveLoop passes the frame time).
    void evMoveStep(float dt);
    void evMove_Upd();
    void evMove_actBg1();
    /// The background's y at time t of travel phase `phase` (EV_MOVST) begun at
    /// floor_base_y, at speed v (units per second, negative going up).
    float phasePos(int phase, double t, float v) const;
    void evMove_End();

    // ---- the option gesture and hand-over ----
    void optStart();
    void optEnd();
    /// Option _d (paramValue::OPT) now shows pattern no.
    void optChange(int _d, int no);
    void optFloorChg();

private:
    /// No door movement runs (a missing door always rests).
    bool doorRests() const;
    /// The step of the current state; true when it ended the frame step.
    bool stateStep(float dt);
    /// Closes open doors after `after` seconds of rest, unless the open button is
    /// held; true when it closed them.
    bool closeWhenRested(float after);
    /// The car is at that floor and not travelling (arriving, or standing there).
    bool carStandsAt(int floor) const;
    /// The floor whose button on `panel` touch tno lies on, first in floor order; -1 for none.
    int floorUnder(const partsButton& panel, int tno) const;
    /// The light of a floor's button on the active panel.
    void setLight(int floor, bool on) const;
    /// The long press by touch 0; a: a panel element was touched this frame.
    void optGesture(bool a, float dt);
    /// No long press under way: the option button hidden, the counts at 0.
    void optIdle();
    void setRing(float fill) const;
};
