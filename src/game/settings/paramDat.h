#pragma once
// Static state and rules shared across scenes: the floor geometry of the scrolling
// background, and the settings rules that join the options panel to the slots.
#include "game/toolkit/paramValue.h"

struct paramDat {
    // ---- floor geometry ----
    /// The game screen's width in canvas units (960 at the design aspect, more on a wider screen).
    static float _DISP_WIDTH; // NOLINT(bugprone-reserved-identifier): the name the game's rules use
    /// Sets _DISP_WIDTH; the elevator scene does at its start, from its canvas.
    static void setWidth(float w) { _DISP_WIDTH = w; }
    /// _DISP_WIDTH.
    static float getWidth() { return _DISP_WIDTH; }
    /// The travel direction (paramValue::EV_MOVE) of a car going up or down.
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
    /// The elevator shows the cameras' picture behind the doors: chosen in the title
    /// (or by --camera-mode), not stored. It makes the scenery button the camera button.
    static bool mode_camera;
    /// Camera devices found at launch (or by the title's camera check).
    static int _camera_num;
    /// The design option button d (paramValue::OPT) shows, from its slot; 0 for a d with no slot.
    static int optD_get(int d);
    /// Stores design num for option button d in its slot (memory; flushed when the panel closes).
    static void optD_set(int d, int num);
    /// The designs option button opt cycles through; the scenery button in the camera
    /// mode: the three sceneries, then one or two cameras.
    static int optbtnPatMax(int opt);
    /// Stores the volume level num (clamped to 0..OPT_VOL_MAX) and applies it to the
    /// whole output at once.
    static void volOther_set(int num);
    /// The stored volume level, 0..OPT_VOL_MAX.
    static int volOther_get();
    /// The volume level as a gain, 0..1 (a fifth a step).
    static float volOther_getF();
    /// The camera slot (paramSave::CamCheck) is above 0.
    static bool camera_Get();
    /// Stores 1 (on) or 0 (off) in the camera slot.
    static void camera_Set(bool on);
    /// Sets _camera_num.
    static void cameraNum_Set(int num) { _camera_num = num; }
    /// _camera_num.
    static int cameraNum_Get() { return _camera_num; }
    /// Only logs: the camera view and the title call it where the sound would be refreshed.
    static void audioUpd();
};
