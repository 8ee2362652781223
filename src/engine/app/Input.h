#pragma once
// Touches of this frame. The platform layer feeds finger events (the mouse is
// finger 0) between frames; beginFrame() turns them into this frame's snapshot.
// Positions are logical screen pixels, origin bottom-left, y up.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

class Input {
public:
    static int touchCount();
    static Touch getTouch(int index);
    /// The back key went down in this frame.
    static bool backKeyDown();

    // ---- fed by the platform layer or the test harness ----
    static void fingerDown(int fingerId, Vec2 pos);
    static void fingerMove(int fingerId, Vec2 pos);
    static void fingerUp(int fingerId, Vec2 pos);
    /// Every finger is cancelled (the application lost focus).
    static void cancelAll();
    static void pressBack();
    /// Builds this frame's touches from the events since the last frame. A finger that
    /// went down and up between two frames still shows Began, then Ended next frame.
    static void beginFrame();
    static void reset();
};

} // namespace engine
