#pragma once
// The animated cover on the root of the cover template: its child `obj_fade` plays
// the cover-in and rests in a state tagged "Wait"; "t_End" uncovers it to "Exit".
#include <functional>

#include "engine/core/GameObject.h"

class pfOverlaySet : public engine::Component {
public:
    /// The kind of cover: none yet, or the one the scene flow uses.
    enum FADE_T : int { none = 0, normal = 1 };
    /// Runs on the main thread, inside the frame its animation reached its state.
    using Callback = std::function<void()>;

    /// The animated cover (a child in the template, owned by it); inactive while uncovered.
    engine::Ref<engine::GameObject> obj_fade;
    /// A cover is on: from fadeStart until fadeEnd's animation has ended.
    bool fade_now = false;
    /// The kind of the cover on (or last on).
    FADE_T now_type = none;

    /// The class's name for log lines.
    const char* typeName() const override { return "pfOverlaySet"; }
    /// Hides the cover.
    void awake() override;

    /// Plays the cover in; wait_cb once it rests covered ("Wait"). Ignored while a cover is on.
    void fadeStart(FADE_T type, Callback wait_cb);
    /// Uncovers ("t_End"); end_cb once it has reached "Exit" and hidden. Ignored with no cover on.
    void fadeEnd(Callback end_cb);
    /// A cover is on.
    bool nowFade() const { return fade_now; }
    /// Nothing calls it. Empty.
    void init() {}
};
