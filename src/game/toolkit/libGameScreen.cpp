// libGame: the screen values recorded at launch and the safe area.
#include <algorithm>

#include "engine/core/Screen.h"
#include "game/toolkit/FloatText.h"
#include "game/toolkit/Trunc.h"
#include "game/toolkit/libGame.h"

// These defaults match the reference area, so until setGmdisp runs the safe edges are 0 and 640
// vertically, 0 and 960 horizontally.
int libGame::sc_width = 960;
int libGame::sc_height = 640;
int libGame::gm_width = 960;
int libGame::gm_height = 640;
int libGame::safe_width = 960;
int libGame::safe_height = 640;
float libGame::gm_aspect = 1.5f;

void libGame::setGmdisp(int scw, int sch, int w, int h, float asp) {
    log("setGmdisp = " + std::to_string(scw) + "," + std::to_string(sch) + " _ " + std::to_string(w) + "," +
        std::to_string(h) + " | " + floatText(asp));
    sc_width = scw;
    sc_height = sch;
    gm_width = w;
    gm_height = h;
    safe_width = w;
    safe_height = h;
    gm_aspect = asp;
    // Must come after the assignments above, because safeUpdate works from gm_width and gm_height
    // and overwrites the safe size.
    safeUpdate();
}

void libGame::safeUpdate() {
    const engine::Rect s = engine::Screen::safeArea();
    const float gw = static_cast<float>(gm_width), gh = static_cast<float>(gm_height);
    // The first term is the inset at the far edge, the second the one at the near edge. With gh
    // 640, s.y 10 and s.h 590 they are 40 and 10, so dy is 40 and safe_height becomes 560.
    const float dy = std::max(gh - (s.y + s.h), s.y);
    safe_height = truncToInt(gh - 2 * dy);
    const float dx = std::max(gw - (s.x + s.w), s.x);
    safe_width = truncToInt(gw - 2 * dx);
    log("safearea _xxx_" + floatText(s.x) + " , " + floatText(s.x + s.w) + " _yyy_  " + floatText(s.y) +
        " , " + floatText(s.y + s.h));
    log(" _HHH_ " + std::to_string(pHU()) + "," + std::to_string(pHD()) + " _WWW_" + std::to_string(pWL()) +
        "," + std::to_string(pWR()));
    log(" safe_=" + std::to_string(safe_width) + "," + std::to_string(safe_height));
}

// A safe height of 560 puts the top edge at 40 and the bottom at 600; one of 720, taller than the
// reference area, gives -40 and 680.
int libGame::pHU() { return (mst_height - safe_height) / 2; }
int libGame::pHD() { return (safe_height - mst_height) / 2 + mst_height; }
int libGame::pWL() { return (mst_width - safe_width) / 2; }
int libGame::pWR() { return (safe_width - mst_width) / 2 + mst_width; }

float libGame::screenRate() {
    const int w = engine::Screen::width();
    // A width of 0 yields 0 instead of a division by zero.
    return w == 0 ? 0.0f : static_cast<float>(engine::Screen::height()) / static_cast<float>(w);
}
