#pragma once
// The camera picture behind the doors. When its object is first shown it asks for
// camera access, starts the first camera and then switches at once to the next;
// afterwards the elevator switches it on to the next camera or stops it. Every
// wait resumes on the main thread; a camera that fails leaves the last picture.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class RawImage;
class AspectRatioFitter;
} // namespace engine::ui

class pCamera : public engine::Component {
public:
    engine::Ref<engine::ui::RawImage> m_displayUI;
    engine::Ref<engine::ui::RawImage> previewPanel;
    engine::Ref<engine::ui::AspectRatioFitter> previewAspectFitter;
    bool _stop_flg = false;

    /// Switches the picture to the next camera of the list (`no` only names it in
    /// the log). Nothing before access was granted.
    void act_ChangeCamera(int no);
    /// Stops the current camera, once.
    void stop_Camera();
    engine::ui::RawImage* getCamImage() const;

    const char* typeName() const override { return "pCamera"; }
};
