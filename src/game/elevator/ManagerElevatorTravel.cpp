// The elevator controller's trip: the background behind the doors slides by the
// motion law (half a floor of ease-in, constant speed, half a floor of ease-out),
// the display counts the floors as their positions are reached, far-view layers
// glide at their own rate, and the hum starts and stops on real-time delays.
// Positions are single precision, as they are compared with each other. A trip over
// n floors lasts 2n + 2 s to the frame at any frame rate: the phase time is summed
// in double precision (a float sum of 1/60 s ends a phase a frame late), the
// constant speed is taken from its phase's own time, and the time a frame runs past
// a phase's end is carried into the next phase from the exact point where it
// begins; a slow-down that started a frame's way past half a floor would reach the
// floor a quarter of a second early, its end being so flat.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "game/audio/libSound.h"
#include "game/audio/paramSE.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/partsBg.h"
#include "game/elevator/partsDisplay.h"
#include "game/settings/paramDat.h"
#include "game/settings/paramSave.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/libGame.h"

using F = paramValue::FLOOR;

namespace {

constexpr float kPi = 3.1415927f;
/// Background speed at constant speed, units per second; half a floor is 400.
constexpr float kSpeed = 400;
// The sine formulas in evMoveStep carry this duration in their own numbers, so changing it here
// alone would end a curve early or late.
constexpr float kPhaseSeconds = 2;
constexpr float kHumStartDelay = 1;
constexpr float kHumStopDelay = 0.5f;
constexpr float kVoiceDelay = 0.05f;
// Caps the layer index passed to BGA_frontSky_PosY; layers past the sixth are left where they are.
constexpr int kLayers = 6;

// The names follow the order of EV_MOVST and serve only the log lines.
const char* phaseName(int st) {
    static const char* const names[] = {"in_move", "linear_move", "last_move"};
    return st >= 0 && st < 3 ? names[st] : "?";
}

float localY(const partsBg* bg) { return bg ? bg->transform().localPosition.y : 0; }
void setLocalY(partsBg* bg, float y) {
    if (bg) bg->transform().localPosition.y = y;
}

} // namespace

int ManagerElevator::getBg() const {
    if (paramDat::mode_camera) {
        // The camera mode's choice: a scenery, or one of the cameras, all shown in the camera's slot.
        return std::min(paramSave::designOf(paramSave::OTHERD_CAM_CHECK), int(paramValue::CAMERA_BG));
    }
    return paramSave::designOf(paramSave::OTHERD_OPT_BG);
}

// Places the background at n_now_floor at once, without a slide; the far layers follow only on a
// background with bg1_flg set.
void ManagerElevator::bgFloorPos() {
    partsBg* bg = actBg();
    if (!bg) return;
    bg->transform().localPosition = {0, paramDat::floorPosY(n_now_floor), 0};
    if (!bg->bg1_flg) return;
    for (int i = 0; i < int(bg->frontSky.size()) && i < kLayers; ++i)
        if (engine::GameObject* layer = bg->frontSky[i].get())
            layer->transform().localPosition = {0, paramDat::BGA_frontSky_PosY(i, n_now_floor), 0};
}

// With first true this starts a trip from rest. With first false it only changes the target:
// phase, phase time and base position stay, so the background slides on without a jump.
void ManagerElevator::evMoveInit(bool first) {
    const int a = evBtnOn_All();
    if (a < 0) {
        stateChange(EV_STATE::wait);
        return;
    }
    n_try_floor = a;
    f_now_upper = n_now_floor < a;
    f_floor_move = true;
    if (partsDisplay* display = actDisplay()) display->picMove(n_now_floor, paramDat::getEvMove(f_now_upper));
    if (libSound* sound = libSound::Instance()) sound->PlaySE("se_ev_move", 0);
    if (first) {
        paramSE::play(paramSE::PAT::ev_start, 0);
        // evloop_tween holds either the delayed hum start or the delayed hum stop, so killing it
        // before each new one leaves at most one pending.
        evloop_tween.kill(false);
        // A scene left within the second must not start the hum where it no longer belongs.
        const engine::Ref<ManagerElevator> self(*this);
        evloop_tween = libGame::waitAction(kHumStartDelay, [self] {
            if (self) paramBGM::play(paramBGM::PAT::ev_loop);
        });
        ev_announce_flg = false;
        paramSE::play(f_now_upper ? paramSE::PAT::ev_v_floorup : paramSE::PAT::ev_v_floordown, kVoiceDelay);
        evmov_state = EV_MOVST::in_move;
        speed_type_time = 0;
        move_floor_num = std::abs(n_try_floor - n_now_floor);
        floor_base_y = localY(actBg());
    } else {
        // The ease-in reads this count when it ends, so a target changed from four floors away to
        // one during the ease-in still skips the constant-speed phase.
        move_floor_num = std::abs(n_try_floor - n_now_floor);
    }
    libGame::log("evMoveInit " + std::to_string(n_try_floor) + " , " + std::to_string(move_floor_num));
}

void ManagerElevator::evMoveLoop() { evMoveStep(engine::Time::deltaTime()); }

void ManagerElevator::evMoveStep(float dt) {
    partsBg* bg = actBg();
    const float v = f_now_upper ? -kSpeed : kSpeed;
    const float T = paramDat::floorPosY(n_try_floor);
    speed_type_time = speed_type_time + dt;
    float y = phasePos(evmov_state, speed_type_time, v);
    auto phaseLine = [&] {
        libGame::log("evst" + std::string(phaseName(evmov_state)) + "  _loop_" + floatText(y) + " , " +
                     (f_now_upper ? "True" : "False") + " , " + floatText(T) + " , " +
                     floatText(float(speed_type_time)));
    };
    // The next phase starts at `base`, `over` seconds ago; this frame shows where it is now.
    auto enter = [&](int phase, float base, double over) {
        evmov_state = phase;
        floor_base_y = base;
        speed_type_time = over;
        y = phasePos(phase, over, v);
        phaseLine();
    };
    switch (evmov_state) {
    case EV_MOVST::in_move:
        if (speed_type_time >= kPhaseSeconds)
            enter(move_floor_num == 1 ? EV_MOVST::last_move : EV_MOVST::linear_move, floor_base_y + v,
                  speed_type_time - kPhaseSeconds);
        break;
    case EV_MOVST::linear_move:
        if (f_now_upper ? y <= T - v : y >= T - v) {
            libGame::log("SPDT=1  " + floatText(y) + " , " + floatText(T) + "  _ " + floatText(T - v));
            // Half a floor before T, passed within this frame: the slow-down starts
            // there, so that the trip loses no time to the frame's overshoot. Passed
            // before (a request on the way with less than half a floor left), it
            // starts where the car is.
            const double over = speed_type_time - double(T - v - floor_base_y) / v;
            if (over < dt)
                enter(EV_MOVST::last_move, T - v, over);
            else
                enter(EV_MOVST::last_move, y, 0);
        }
        break;
    default: // last_move
        if (speed_type_time >= kPhaseSeconds || (f_now_upper ? y <= T : y >= T)) {
            speed_type_time = 0;
            evMove_End();
            setLocalY(bg, T);
            y = T;
            phaseLine();
            return;
        }
        break;
    }
    setLocalY(bg, y);
    evMove_Upd();
    evMove_actBg1();
}

float ManagerElevator::phasePos(int phase, double t, float v) const {
    const float tf = float(t);
    switch (phase) {
    case EV_MOVST::in_move:
        return floor_base_y + v * (1.0f + std::sin(((((2.0f - tf) * -180.0f) * 0.5f) * kPi) / 360.0f));
    case EV_MOVST::linear_move: return floor_base_y + tf * v;
    default: return floor_base_y + v * std::sin((((tf * 180.0f) * 0.5f) * kPi) / 360.0f);
    }
}

// Compares the floors of the previous and the current position, so the display changes only in a
// step that crosses into another floor.
void ManagerElevator::evMove_Upd() {
    const float y = localY(actBg());
    const int a = paramDat::posYFloor(bef_pos_y, f_now_upper);
    const int b = paramDat::posYFloor(y, f_now_upper);
    if (a != b) {
        n_now_floor = b;
        if (partsDisplay* display = actDisplay()) display->picMove(b, paramDat::getEvMove(f_now_upper));
    }
    bef_pos_y = y;
}

// Places each far layer between its positions for the current floor and for floor k, by the
// fraction P of that way covered.
void ManagerElevator::evMove_actBg1() {
    partsBg* bg = actBg();
    if (!bg || !bg->bg1_flg) return;
    const float y = localY(bg);
    const float a = paramDat::floorPosY(n_now_floor);
    int k;
    std::string branch;
    if (n_now_floor >= F::N1) {
        // From the first floor up the glide aims at the target itself, but a trip down into the
        // basement aims at N1 first; below N1 it goes floor by floor.
        k = f_now_upper || n_try_floor >= F::N1 ? n_try_floor : int(F::N1);
        branch = "A";
    } else {
        k = f_now_upper ? n_now_floor + 1 : n_now_floor - 1;
        branch = "B";
    }
    if (k < 0 || k >= F::max) return;
    float P = (y - a) / (paramDat::floorPosY(k) - a);
    // When k is the current floor, as at N1 on the way down to B1, the division is by zero; P = 0
    // then keeps the layers at that floor's positions.
    if (!std::isfinite(P)) P = 0;
    if (libGame::logOn())
        libGame::log(branch + "  P=" + floatText(P) + " _ " + floatText(a) + " , " +
                     floatText(paramDat::floorPosY(k)) + "," + floatText(y));
    for (int i = 0; i < int(bg->frontSky.size()) && i < kLayers; ++i) {
        engine::GameObject* layer = bg->frontSky[i].get();
        if (!layer) continue;
        const float from = paramDat::BGA_frontSky_PosY(i, n_now_floor);
        layer->transform().localPosition.y = from + (paramDat::BGA_frontSky_PosY(i, k) - from) * P;
    }
}

void ManagerElevator::evMove_End() {
    ENGINE_ASSERT(n_try_floor >= 0 && n_try_floor < F::max, "a trip that ends at no floor");
    n_now_floor = n_try_floor;
    if (partsDisplay* display = actDisplay()) display->picFloor(n_now_floor);
    f_btn_num[n_now_floor] = false;
    setLight(n_now_floor, false);
    paramSE::play(f_now_upper ? paramSE::PAT::ev_finish_up : paramSE::PAT::ev_finish_down, kVoiceDelay);
    paramSE::play(paramSE::PAT::ev_end, 0);
    evloop_tween.kill(false);
    evloop_tween = libGame::waitAction(kHumStopDelay, [] { paramBGM::stop(); });
    stateChange(EV_STATE::arrival);
}
