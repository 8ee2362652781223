#pragma once
// Base of every scene manager: owns the frame loop with its wait counter, the
// first-frame hook, the back key, and the pause hooks. The whole loop stands still
// while the black scene fade is on screen.
//
// A frame of a manager, in order (from update(), once a frame, on the main thread):
//   1. nothing at all while libSceneFade's cover is visible;
//   2. backAct(back), also while waiting;
//   3. waiting (wait_time != 0): a positive count goes down by one, a negative one
//      stays until waitEnd(); the hooks below are skipped;
//   4. otherwise firstEx() in the first such frame only, then updateEx().
// startEx() runs once, just before the first of these frames (the engine's start()).
// The manager owns none of the objects it names: the scene does, and the fields are
// Ref<>s that read as empty once an object is gone.
#include "engine/core/Component.h"

class gmManager : public engine::Component {
public:
    /// In frames: 0 running; n > 0 frames still to skip; negative: stopped until
    /// waitEnd(). start() sets it to 0.
    int wait_time = 0;
    /// firstEx() has run (set just before it runs).
    bool _first_load = false;

    /// The class's name for log lines; each manager returns its own.
    const char* typeName() const override { return "gmManager"; }
    /// The engine's start: resets the wait to 0, then calls startEx().
    void start() override;
    /// The frame loop of the header's comment; subclasses override the hooks, not this.
    void update() override;
    /// The application went to the background (pause()) or came back (resume()).
    void onApplicationPause(bool paused) override;

    /// Every frame the scene fade is not visible, waiting or not; back is true in the
    /// frame the back key (Escape on the desktop) went down.
    virtual void backAct(bool /*back*/) {}
    /// The application came back from the background.
    virtual void resume() {}
    /// The application went to the background.
    virtual void pause() {}
    /// Once, before the manager's first frame (the engine's start(): every field the
    /// scene's builder set is there, and the other components have had awake()).
    virtual void startEx() {}
    /// Every frame while not waiting and no scene fade is visible, after firstEx().
    virtual void updateEx() {}
    /// Once, in the first frame that is not waiting, just before its updateEx(): the
    /// frame of startEx() itself, unless startEx() set a wait.
    virtual void firstEx() {}

    /// Skips the hooks for the next t frames (t > 0), or stops them (t < 0).
    void wait(int t) { wait_time = t; }
    /// Stops the hooks until waitEnd(), e.g. while an animation or a panel runs.
    void waitStop() { wait_time = -1; }
    /// Lets the hooks run again from the next frame.
    void waitEnd() { wait_time = 0; }
    /// The hooks are skipped this frame (a count or a stop is set).
    bool waitFlg() const { return wait_time != 0; }
    /// Nothing calls it, and the frame loop never does: the scene managers' own
    /// set-up is startEx(). Empty.
    void init() {}

private:
    /// The back key (Escape on the desktop) went down in this frame.
    bool backPush() const;
};
