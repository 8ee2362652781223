#pragma once
// The splash: the content slides up into view, rests two seconds (a tap cuts the
// rest short), slides on out of view, and the title scene is asked for.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/frame/gmManager.h"

class ManagerSplash : public gmManager {
public:
    engine::Ref<engine::GameObject> obj_box;
    engine::tween::Sequence now_seq;
    bool now_wait = false;
    bool now_skip = false;
    float spd = 1.0f;

    const char* typeName() const override { return "ManagerSplash"; }
    void startEx() override;
    void updateEx() override;

private:
    static void toTitle();
};
