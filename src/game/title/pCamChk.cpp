/*
 * Carries one camera check from start to a callback: start lets a frame pass, check obtains the
 * permission, and probe opens the first device and closes it again. The camera service answers in
 * lambdas that hold a Ref, so an answer for a component that is gone does nothing. probing_ is set
 * only while the test open is pending, which tells onDestroy whether a device must be stopped.
 */
#include "game/title/pCamChk.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/settings/paramDat.h"

using engine::services::Camera;
using engine::services::CameraPreview;

std::unique_ptr<engine::Component> pCamChk::clone() const {
    // A copy checks afresh: nothing of a probe under way goes with it.
    auto copy = std::make_unique<pCamChk>();
    copy->end_cb = end_cb;
    copy->error_cb = error_cb;
    return copy;
}

void pCamChk::actionSet(std::function<void()> _end_cb, std::function<void()> _error_cb) {
    end_cb = std::move(_end_cb);
    error_cb = std::move(_error_cb);
}

void pCamChk::start() {
    // Captured by value in a mutable lambda, so it persists between the routine's two calls.
    // Callbacks set in the same frame are in place before check runs, which matters because a
    // missing camera is answered synchronously.
    bool waited = false;
    engine::startRoutine(*this, [this, waited]() mutable -> engine::Wait {
        if (!waited) {
            waited = true;
            return engine::Wait::nextFrame();
        }
        check();
        return engine::Wait::done();
    });
}

void pCamChk::check() {
    Camera& camera = Camera::get();
    if (camera.permissionGranted()) return probe();
    camera.requestPermission([self = engine::Ref<pCamChk>(this)](bool granted) {
        pCamChk* me = self.get();
        if (!me) return;
        if (granted) return me->probe();
        engine::log::warning("camera: access was refused; the camera mode stays off");
        me->PermissionCallbacks_PermissionDenied(PERMISSION);
    });
}

void pCamChk::probe() {
    Camera& camera = Camera::get();
    const std::vector<engine::services::CameraDevice> devices = camera.devices();
    if (devices.empty()) {
        engine::log::warning("camera: there is no camera; the camera mode stays off");
        return PermissionCallbacks_PermissionDenied(PERMISSION);
    }
    // Set before the start, because the answer dereferences it.
    probing_ = devices.front();
    camera.start(*probing_, [self = engine::Ref<pCamChk>(this)](const CameraPreview* preview) {
        pCamChk* me = self.get();
        if (!me) return; // gone; it closed the camera on the way out
        // Copied because the stop and the log still need the device after the reset. With probing_
        // cleared, a callback that destroys this component does not stop the device twice.
        const engine::services::CameraDevice device = *me->probing_;
        me->probing_.reset();
        Camera::get().stop(device);
        if (!preview) {
            // The service has said why the device did not start.
            engine::log::warning("camera: " + device.name + " cannot be used; the camera mode stays off");
            return me->PermissionCallbacks_PermissionDenied(PERMISSION);
        }
        me->PermissionCallbacks_PermissionGranted(PERMISSION);
    });
}

void pCamChk::PermissionCallbacks_PermissionGranted(const std::string&) {
    paramDat::cameraNum_Set(int(Camera::get().deviceCount()));
    if (end_cb) end_cb();
}

void pCamChk::PermissionCallbacks_PermissionDenied(const std::string&) {
    if (error_cb) error_cb();
}

void pCamChk::onDestroy() {
    if (probing_) Camera::get().stop(*probing_);
}
