#pragma once
// The title's camera button: off, checking (access is being asked for) or on. A
// step that changes to on or off is remembered in the camera slot (not flushed), so
// the next visit of the title starts as this one was left. The caption follows the
// step in the launch language; the icon is the first picture for off and the second
// otherwise, or one picture per step when there are as many as steps.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

class pTCameraBtn : public engine::Component {
public:
    enum CAM_STEP : int { off = 0, check = 1, on = 2, max = 3, none = 4 };

    /// Captions per step (index off, check, on).
    std::vector<engine::ui::SpritePtr> spr_msg_jp;
    std::vector<engine::ui::SpritePtr> spr_msg_en;
    std::vector<engine::ui::SpritePtr> spr_icon_cam;
    engine::Ref<engine::ui::Image> img_msg;
    engine::Ref<engine::ui::Image> img_icon;
    CAM_STEP bef_step = off;
    CAM_STEP _now_step = off;

    /// Sets the step, stores a change to on or off, and shows it (none shows nothing new).
    void stepChg(CAM_STEP _step);
    CAM_STEP nowStep() const { return _now_step; }
    /// Whether touch 0 lies on the button; a hit plays the press and calls end_cb
    /// once the button rests again (a state tagged "Wait").
    bool touchChk(std::function<void()> end_cb);

    /// "off", "check", "on", "max", "none".
    static const char* stepName(CAM_STEP step);

    const char* typeName() const override { return "pTCameraBtn"; }
};
