#pragma once
// A one-shot camera permission check: the title copies its template whenever it
// needs to know whether the camera may be used. One frame after the copy starts it
// asks the camera service; the answer comes on the main thread through end_cb
// (granted) or error_cb (refused, with the reason), and the title then destroys the
// copy.
//
// On a machine without a permission dialog "allowed" means "usable": access is
// granted only when a camera is there and may be opened. The check opens and
// queries the devices but never captures, so a camera's lamp does not light for it;
// the picture starts only when the camera view is shown. No camera, or one that
// will not open (no access rights, busy), is a refusal, logged with the reason.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class pCamChk : public engine::Component {
public:
    /// The permission the check asks the operating system for.
    static constexpr const char* PERMISSION = "android.permission.CAMERA";
    /// Why the camera may not be used.
    enum REFUSAL { refused, no_camera, cannot_open };

    std::function<void()> end_cb = [] {};
    std::function<void(REFUSAL)> error_cb = [](REFUSAL) {};

    void actionSet(std::function<void()> _end_cb, std::function<void(REFUSAL)> _error_cb);
    /// Records the number of cameras, then end_cb.
    void PermissionCallbacks_PermissionGranted(const std::string& permissionName);
    /// error_cb(refused).
    void PermissionCallbacks_PermissionDenied(const std::string& permissionName);

    const char* typeName() const override { return "pCamChk"; }
    std::unique_ptr<Component> clone() const override;
    void start() override;

private:
    void check();
    /// Looks for a camera that may be opened, without capturing.
    void look();
    void refuse(REFUSAL why);
};
