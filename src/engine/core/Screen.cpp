#include "engine/core/Screen.h"

namespace engine {
namespace {
struct Metrics {
    int w = 960, h = 640, fps = 60;
    Rect safe{0, 0, 960, 640};
    bool safeIsWhole = true;
};
Metrics m;
} // namespace

int Screen::width() { return m.w; }
int Screen::height() { return m.h; }
Rect Screen::safeArea() { return m.safeIsWhole ? Rect{0, 0, float(m.w), float(m.h)} : m.safe; }
int Screen::targetFrameRate() { return m.fps; }

void Screen::setSize(int nw, int nh) {
    m.w = nw;
    m.h = nh;
}
void Screen::setSafeArea(Rect r) {
    m.safe = r;
    m.safeIsWhole = false;
}
void Screen::setTargetFrameRate(int f) { m.fps = f; }

// The logical size is the resolution; the window keeps its size and letterboxes it.
void Screen::setResolution(int nw, int nh, bool /*fullscreen*/, int refreshRate) {
    setSize(nw, nh);
    if (refreshRate > 0) m.fps = refreshRate;
}

void Screen::reset() { m = Metrics{}; }

} // namespace engine
