#pragma once
// Static state and rules shared across scenes: the floor geometry of the scrolling
// background, and the settings rules that join the options panel to the slots.
#include "game/toolkit/paramValue.h"

struct paramDat {
    // ---- floor geometry ----
    static float _DISP_WIDTH; // NOLINT(bugprone-reserved-identifier): the name the game's rules use
    static void setWidth(float w) { _DISP_WIDTH = w; }
    static float getWidth() { return _DISP_WIDTH; }
    static int getEvMove(bool upper) { return upper ? paramValue::EV_MOVE::up : paramValue::EV_MOVE::down; }
    /// Background position of a floor: 1600 at B2, 800 less per floor up.
    static float floorPosY(int num);
    /// The floor last reached by a background at chky travelling up or down.
    static int posYFloor(float chky, bool upper);
    /// Position of far-view layer `type` at floor num.
    static float BGA_frontSky_PosY(int type, int num);
    /// Halfway to the next floor in the direction; type < 0: the background itself.
    static float half_MovePosY(int now_n, bool upper, int type);
    /// The floor a car with the floor range min..max starts at: the ground floor whenever the range
    /// reaches from the basements or the ground floor up into the building, else its lowest floor.
    static int startFloor(int min, int max) {
        using F = paramValue::FLOOR;
        return min <= F::N1 && max >= F::N1 ? int(F::N1) : min;
    }

    // ---- settings ----
    static bool mode_camera;
    static int _camera_num;
    static int optD_get(int d);
    static void optD_set(int d, int num);
    static int optbtnPatMax(int opt);
    static void volOther_set(int num);
    static int volOther_get();
    static float volOther_getF();
    static bool camera_Get();
    static void camera_Set(bool on);
    static void cameraNum_Set(int num) { _camera_num = num; }
    static int cameraNum_Get() { return _camera_num; }
    static void audioUpd();
};
