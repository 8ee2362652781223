#pragma once
// The camera picture behind the doors. When its object is first shown it asks for
// camera access, starts the first camera and then switches at once to the next;
// afterwards the elevator switches it on to the next camera or stops it. Every
// wait resumes on the main thread; a camera that fails leaves the last picture.
//
// Switches and stops run one after another: one asked for while a camera is still
// starting waits for that start to finish, so that no camera is left running unseen
// by an answer that arrives late. A camera still running when the component goes
// is stopped; answers that arrive after that do nothing.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/services/Camera.h"

namespace engine::ui {
class RawImage;
class AspectRatioFitter;
} // namespace engine::ui

class pCamera : public engine::Component {
public:
    engine::Ref<engine::ui::RawImage> m_displayUI;
    /// The cameras and the current one; none until access was granted.
    std::optional<engine::services::CameraQuery> query;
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
    void start() override;
    void onDestroy() override;

private:
    enum class Op { change, stop };
    using Then = void (*)(pCamera& self, const engine::services::CameraPreview* preview);

    void permissionAnswered(bool granted);
    void change();
    void stopNow();
    /// Starts the query's current device; `then` runs with the answer, after which
    /// the operations that waited run.
    void startCurrent(Then then);
    void runWaiting();
    void show(const engine::services::CameraPreview& preview);

    bool busy_ = false; // a camera is starting
    std::vector<Op> waiting_;
};
