/*
 * Turns floors into background positions and back, and carries the option buttons' values to and
 * from the save slots. Positions fall as floors rise, so the comparisons in the floor search run
 * against the floor numbers. The settings half keeps no copies: values go through paramSave, and
 * mode_camera decides which slot and how many designs the scenery button has.
 */
#include "game/settings/paramDat.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include "game/settings/paramSave.h"
#include "game/toolkit/libGame.h"

float paramDat::_DISP_WIDTH = 960;
bool paramDat::mode_camera = false;
int paramDat::_camera_num = 0;

float paramDat::floorPosY(int num) {
    return static_cast<float>(paramValue::BG_BC_UNDER_PY + num * paramValue::BG_BC_MOVE_Y);
}

// Between two floors the answer depends on the direction: at 500, between floor 1 (800) and floor
// 2 (0), going up gives 1 and going down gives 2. The strict comparisons make a floor count as
// reached exactly at its position.
int paramDat::posYFloor(float chky, bool upper) {
    if (upper) {
        for (int i = 0; i < 9; ++i)
            if (800.0f - 800.0f * static_cast<float>(i) < chky) return i;
        return 9;
    }
    int r = 9;
    float bound = -4800;
    while (r > 0) {
        if (chky < bound) return r;
        --r;
        bound += 800;
    }
    return 0;
}

namespace {
// A layer or floor outside the table is a fault of the caller or the content; the
// nearest one stands in, so the layer stays somewhere on its path.
int inRange(const char* what, int value, int count) {
    if (value >= 0 && value < count) return value;
    const int nearest = std::clamp(value, 0, count - 1);
    engine::log::error(std::string("paramDat.BGA_frontSky_PosY: no ") + what + " " + std::to_string(value) +
                       ", using " + std::to_string(nearest));
    return nearest;
}
} // namespace

float paramDat::BGA_frontSky_PosY(int type, int num) {
    constexpr int kLayers = sizeof(paramValue::BG_A_POS_Y) / sizeof(paramValue::BG_A_POS_Y[0]);
    type = inRange("far-view layer", type, kLayers);
    num = inRange("floor", num, paramValue::FLOOR::max);
    const float* row = paramValue::BG_A_POS_Y[type];
    switch (num) {
    case paramValue::FLOOR::B2: return row[0];
    case paramValue::FLOOR::B1: return row[1];
    case paramValue::FLOOR::N1: return row[2];
    case paramValue::FLOOR::R: return row[3];
    // Floors between N1 and R are spread evenly over seven steps from row[2] to row[3]; floor 4
    // lies 2/7 of the way.
    default: return row[2] + (row[3] - row[2]) / 7.0f * static_cast<float>(num - 2);
    }
}

// From floor 2 going up, the background gives 0 + (-800 - 0) * 0.5 = -400. Past the end of the
// table a layer's next floor is clamped back to now_n, with an error logged, so the layer keeps
// its position.
float paramDat::half_MovePosY(int now_n, bool upper, int type) {
    const int next = upper ? now_n + 1 : now_n - 1;
    const auto at = [&](int floor) { return type < 0 ? floorPosY(floor) : BGA_frontSky_PosY(type, floor); };
    return at(now_n) + (at(next) - at(now_n)) * 0.5f;
}

namespace {
// The option buttons are numbered by OPT; the slots follow another order (the table's).
bool slotOf(int d, paramSave::DAT& slot) {
    // Redirected before the lookup, so choosing a camera design leaves the scenery stored in its
    // own slot untouched.
    if (d == paramValue::OPT::bg_chg && paramDat::mode_camera) d = paramValue::OPT::camera;
    if (d == paramValue::OPT::camera) {
        slot = paramSave::OTHERD_CAM_CHECK;
        return true;
    }
    if (d < 0 || d >= paramValue::OPT::max) return false;
    slot = paramSave::OPT_SLOT[d];
    return true;
}
} // namespace

int paramDat::optD_get(int d) {
    paramSave::DAT slot;
    return slotOf(d, slot) ? paramSave::dGet(slot) : 0;
}

void paramDat::optD_set(int d, int num) {
    paramSave::DAT slot;
    if (slotOf(d, slot)) paramSave::dSet(slot, num);
}

int paramDat::optbtnPatMax(int opt) {
    // No camera found still counts as one, and a surplus is cut to CAMERA_CHOICES, so the designs
    // stay within the range paramSave accepts for the camera slot.
    if (opt == paramValue::OPT::bg_chg && mode_camera)
        return paramValue::CAMERA_BG + std::clamp(_camera_num, 1, paramValue::CAMERA_CHOICES);
    ENGINE_ASSERT(opt >= 0 && opt < paramValue::OPT::max,
                  "a pattern count asked for an option without a button");
    return paramValue::OPTBTN_PAT_MAX[opt];
}

// Parents expect the gauge to work: the level scales the whole output at once.
void paramDat::volOther_set(int num) {
    // Stored first, because the gain on the next line is read back from the slot.
    paramSave::dSet(paramSave::OTHERD_VOL_OTHER, std::clamp(num, 0, paramValue::OPT_VOL_MAX));
    engine::audio::setMasterVolume(volOther_getF());
}

int paramDat::volOther_get() { return paramSave::dGet(paramSave::OTHERD_VOL_OTHER); }
// The factor is tied to a top level of 5: level 4 gives 0.8, and a higher OPT_VOL_MAX would push
// the gain above 1.
float paramDat::volOther_getF() { return static_cast<float>(volOther_get()) * 0.2f; }
// The camera mode keeps its design in this same slot, so any design above 0 also reads as on, and
// camera_Set overwrites it.
bool paramDat::camera_Get() { return paramSave::dGet(paramSave::OTHERD_CAM_CHECK) > 0; }
void paramDat::camera_Set(bool on) { paramSave::dSet(paramSave::OTHERD_CAM_CHECK, on ? 1 : 0); }
void paramDat::audioUpd() { libGame::log("audio updzzzz!!"); }
