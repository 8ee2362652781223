#pragma once
// Base of every scene manager: owns the frame loop with its wait counter, the
// first-frame hook, the back key, and the pause hooks. The whole loop stands still
// while the black scene fade is on screen.
#include "engine/core/Component.h"

class gmManager : public engine::Component {
public:
    /// 0 running; n > 0 frames still to skip; negative: stopped until released.
    int wait_time = 0;
    bool _first_load = false;

    const char* typeName() const override { return "gmManager"; }
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    virtual void backAct(bool /*back*/) {}
    virtual void resume() {}
    virtual void pause() {}
    virtual void startEx() {}
    virtual void updateEx() {}
    virtual void firstEx() {}

    void wait(int t) { wait_time = t; }
    void waitStop() { wait_time = -1; }
    void waitEnd() { wait_time = 0; }
    bool waitFlg() const { return wait_time != 0; }
    void init() {}

private:
    /// The back key (Escape on the desktop) went down in this frame.
    bool backPush() const;
};
