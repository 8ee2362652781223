#include "engine/core/Screen.h"

namespace engine {
namespace {
int w = 960, h = 640, fps = 60;
Rect safe{0, 0, 960, 640};
bool safeIsWhole = true;
} // namespace

int Screen::width() { return w; }
int Screen::height() { return h; }
Rect Screen::safeArea() { return safeIsWhole ? Rect{0, 0, float(w), float(h)} : safe; }
int Screen::targetFrameRate() { return fps; }

void Screen::setSize(int nw, int nh) {
    w = nw;
    h = nh;
}
void Screen::setSafeArea(Rect r) {
    safe = r;
    safeIsWhole = false;
}
void Screen::setTargetFrameRate(int f) { fps = f; }

// The logical size is the resolution; the window keeps its size and letterboxes it.
void Screen::setResolution(int nw, int nh, bool /*fullscreen*/, int refreshRate) {
    setSize(nw, nh);
    if (refreshRate > 0) fps = refreshRate;
}

} // namespace engine
