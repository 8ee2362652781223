#pragma once
// The splash: the content slides up into view, rests two seconds (a tap cuts the
// rest short), slides on out of view, and the title scene is asked for.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/frame/gmManager.h"

class ManagerSplash : public gmManager {
public:
    /// The splash's content (owned by the scene), moved up by 1024 units on its way in and out.
    engine::Ref<engine::GameObject> obj_box;
    /// The way in, the rest and the way out; killed when a tap cuts the rest short.
    engine::tween::Sequence now_seq;
    /// The content rests in view: a tap now cuts the rest short.
    bool now_wait = false;
    /// A finger went down since the splash began (an early tap counts once the rest begins).
    bool now_skip = false;
    /// Seconds each slide (in, out) takes.
    float spd = 1.0f;

    /// The class's name for log lines.
    const char* typeName() const override { return "ManagerSplash"; }
    /// Places the content below the screen and starts the way in, the 2 s rest and the way out.
    void startEx() override;
    /// Takes a tap; during the rest, slides out at once and stops the loop.
    void updateEx() override;

private:
    static void toTitle();
};
