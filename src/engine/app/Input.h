#pragma once
// Touches and key presses of this frame. The platform layer feeds finger events
// (the mouse is finger 0) and key events between frames; beginFrame() turns them
// into this frame's snapshot. Positions are logical screen pixels, origin
// bottom-left, y up. Keys are named as SDL names them ("4", "B", "Space").
#include <string>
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

/// Our own repeat of held keys (SDL's auto-repeat is ignored): a key presses once
/// when it goes down, and while it stays down again every kRepeatSeconds of real
/// time, no faster than a child taps. A key that goes down and up between two
/// frames still presses once.
class KeyRepeat {
public:
    static constexpr double kRepeatSeconds = 0.3;

    void down(const std::string& name);
    void up(const std::string& name);
    /// Every key released (focus lost).
    void releaseAll();
    /// The presses of the frame at `now` (seconds), in the order the keys went down.
    std::vector<std::string> frame(double now);
    /// The key is down after the last frame's events (one that went down and up
    /// between two frames pressed, but is not held).
    bool held(const std::string& name) const;

private:
    struct Held {
        std::string name;
        bool fresh = true;     // went down since the last frame
        bool released = false; // went up since the last frame
        double pressedAt = 0;
    };
    Held* find(const std::string& name);
    std::vector<Held> held_; // in the order they went down
};

class Input {
public:
    static int touchCount();
    static Touch getTouch(int index);
    /// The back key went down in this frame.
    static bool backKeyDown();
    /// The keys that pressed in this frame, after the repeat rule of KeyRepeat.
    static const std::vector<std::string>& keyPresses();
    /// The key of that name is held down in this frame.
    static bool keyHeld(const std::string& name);

    // ---- fed by the platform layer or the test harness ----
    static void fingerDown(int fingerId, Vec2 pos);
    static void fingerMove(int fingerId, Vec2 pos);
    static void fingerUp(int fingerId, Vec2 pos);
    /// Every finger is cancelled and every key released (the application lost focus).
    static void cancelAll();
    static void pressBack();
    /// A key (not the back key) went down or up; name as SDL_GetKeyName gives it.
    static void keyDown(const std::string& name);
    static void keyUp(const std::string& name);
    /// Builds this frame's touches and key presses from the events since the last
    /// frame. A finger that went down and up between two frames still shows Began,
    /// then Ended next frame. Held keys repeat by the real time of the engine clock.
    static void beginFrame();
    static void reset();
};

} // namespace engine
