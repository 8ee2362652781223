#pragma once
// The logical screen the game draws to: the game resolution chosen at launch, in
// pixels, and the safe area within it (origin bottom-left). The platform layer sets
// these; everything else reads them.
#include "engine/core/Math.h"

namespace engine {

struct Screen {
    static int width();
    static int height();
    /// Safe area in pixels, origin at the bottom left, y up.
    static Rect safeArea();
    static int targetFrameRate();

    // ---- set by the platform layer ----
    static void setSize(int w, int h);
    static void setSafeArea(Rect r);
    static void setTargetFrameRate(int fps);
    /// The game asks for a resolution; the platform layer applies it (see Application).
    static void setResolution(int w, int h, bool fullscreen, int refreshRate);
    /// Back to the screen of a program that set none: 960 x 640 at 60 fps, all of it safe.
    static void reset();
};

} // namespace engine
