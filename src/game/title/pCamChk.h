#pragma once
// A one-shot camera permission check: the title copies its template whenever it
// needs to know whether the camera may be used. One frame after the copy starts it
// asks the camera service; the answer comes on the main thread through end_cb
// (granted) or error_cb (refused), and the title then destroys the copy.
//
// On a machine without a permission dialog "allowed" means "usable": access is
// granted only when the first camera really opens. No camera, or one that will not
// open (busy, no access rights), is a refusal, logged with the reason. The camera
// opened for the test is closed again at once, and also when the check goes before
// it has answered.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Camera.h"

class pCamChk : public engine::Component {
public:
    /// The permission the check asks the operating system for.
    static constexpr const char* PERMISSION = "android.permission.CAMERA";

    std::function<void()> end_cb = [] {};
    std::function<void()> error_cb = [] {};

    void actionSet(std::function<void()> _end_cb, std::function<void()> _error_cb);
    /// Records the number of cameras, then end_cb.
    void PermissionCallbacks_PermissionGranted(const std::string& permissionName);
    /// error_cb.
    void PermissionCallbacks_PermissionDenied(const std::string& permissionName);

    const char* typeName() const override { return "pCamChk"; }
    std::unique_ptr<Component> clone() const override;
    void start() override;
    void onDestroy() override;

private:
    void check();
    /// Opens the first camera to see that it can be used.
    void probe();

    std::optional<engine::services::CameraDevice> probing_;
};
