#pragma once
// The persistent scene-flow controller: builds the overlay canvas with the animated
// cover, and switches scenes behind it (cover, background load, 1 s hold, uncover).
#include <functional>
#include <memory>
#include <string>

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
    void chgScene(GSTATE n_st, Callback dark_cb);
    void chgEnd_act() { now_state = next_state; }
    bool nowCoverAct() const { return pfOverlay && pfOverlay->fade_now; }
    /// The timed routine of the load phase; started by the switch itself.
    void LoadSceneWait();

private:
    std::shared_ptr<engine::SceneLoad> load_;
};
