#pragma once
// The persistent scene-flow controller: builds the overlay canvas with the animated
// cover, and switches scenes behind it (cover, background load, 1 s hold, uncover).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/frame/pfOverlaySet.h"
#include "game/toolkit/libSingle.h"

class canvasField : public libSingle<canvasField> {
public:
    enum GSTATE : int { SPLASH = 0, TITLE = 1, ELEVATOR = 2 };
    using Callback = std::function<void()>;

    engine::Ref<engine::GameObject> nowCanvas;
    engine::Ref<engine::ui::Image> df_cover_image;
    engine::Ref<engine::ui::CanvasGroup> df_cover_cvgrp;
    engine::Ref<pfOverlaySet> pfOverlay;
    GSTATE now_state = TITLE;
    GSTATE next_state = TITLE;

    const char* typeName() const override { return "canvasField"; }
    void awake() override;

    void PushStart();
    static std::string getScene(GSTATE st);
    static const char* stateName(GSTATE st);
    /// Switches to n_st's scene behind the cover; dark_cb (may be empty) runs once
    /// covered. Asked while a switch runs: before its load starts, the newer target
    /// is the one loaded; after, a different target follows once the cover has lifted.
    void chgScene(GSTATE n_st, Callback dark_cb);
    /// The end of the uncover: the switch is done, and a change that waited starts.
    void chgEnd_act();
    /// Game seconds (engine::Time::time) of the oldest change asked for and not yet
    /// made; negative while every change asked for has been made.
    double unservedSince() const { return asked_at_; }
    /// The target of the latest change asked for.
    GSTATE askedState() const { return asked_; }
    bool nowCoverAct() const { return pfOverlay && pfOverlay->fade_now; }
    /// The timed routine of the load phase; started by the switch itself.
    void LoadSceneWait();

private:
    std::shared_ptr<engine::SceneLoad> load_;
    bool loading_ = false;                             // the running switch has begun to load next_state
    std::optional<std::pair<GSTATE, Callback>> after_; // the change that waits for the uncover
    double asked_at_ = -1;
    GSTATE asked_ = TITLE;  // the latest target asked for
    GSTATE loaded_ = TITLE; // the target the running switch loads
};
