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

// Despite its name it draws no field: it is the scene flow. One lives in the
// persistent scene (made by the launch); find it with Instance().
class canvasField : public libSingle<canvasField> {
public:
    /// The three scenes, as the flow knows them.
    enum GSTATE : int { SPLASH = 0, TITLE = 1, ELEVATOR = 2 };
    /// Runs on the main thread, inside a frame.
    using Callback = std::function<void()>;

    /// The overlay canvas PushStart builds (sorting order 1000, above every scene); a child of this object.
    engine::Ref<engine::GameObject> nowCanvas;
    /// A plain black cover on that canvas, kept hidden (alpha 0, inactive); the animated cover is pfOverlay.
    engine::Ref<engine::ui::Image> df_cover_image;
    /// The plain cover's group (its alpha).
    engine::Ref<engine::ui::CanvasGroup> df_cover_cvgrp;
    /// The animated cover (a copy of "Prefabs/pfOverlaySet" on the canvas); empty when the template is
    /// missing.
    engine::Ref<pfOverlaySet> pfOverlay;
    /// The scene shown; set when a switch has uncovered.
    GSTATE now_state = TITLE;
    /// The scene the running (or last) switch goes to.
    GSTATE next_state = TITLE;

    /// The class's name for log lines.
    const char* typeName() const override { return "canvasField"; }
    /// The singleton check: a second canvasField removes itself.
    void awake() override;

    /// Builds the overlay canvas and its covers under this object; once, at launch.
    void PushStart();
    /// The registered scene name of st.
    static std::string getScene(GSTATE st);
    /// st as a word for log lines ("TITLE").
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
    /// A switch's cover is on screen (from its start until it has lifted).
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
