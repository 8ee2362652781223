#pragma once
// The animated cover on the root of the cover template: its child `obj_fade` plays
// the cover-in and rests in a state tagged "Wait"; "t_End" uncovers it to "Exit".
#include <functional>

#include "engine/core/GameObject.h"

class pfOverlaySet : public engine::Component {
public:
    enum FADE_T : int { none = 0, normal = 1 };
    using Callback = std::function<void()>;

    engine::Ref<engine::GameObject> obj_fade;
    bool fade_now = false;
    FADE_T now_type = none;

    const char* typeName() const override { return "pfOverlaySet"; }
    void awake() override;

    void fadeStart(FADE_T type, Callback wait_cb);
    void fadeEnd(Callback end_cb);
    bool nowFade() const { return fade_now; }
    void init() {}
};
