/*
 * Finds out whether a camera can be used and reports it through one of two callbacks. start()
 * leads to check(), which settles the permission, and then to look(), which tries the camera
 * itself; the services answer through callbacks of their own. These hold a Ref, because the owner
 * may destroy this component while an answer is still due.
 */
#include "game/title/pCamChk.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/services/Camera.h"
#include "game/settings/paramDat.h"

using engine::services::Camera;
using engine::services::CameraCheck;

// Copies field by field, so a field added to the class must be added here too or copies start with
// its default.
std::unique_ptr<engine::Component> pCamChk::clone() const {
    auto copy = std::make_unique<pCamChk>();
    copy->end_cb = end_cb;
    copy->error_cb = error_cb;
    return copy;
}

void pCamChk::actionSet(std::function<void()> _end_cb, std::function<void(REFUSAL)> _error_cb) {
    end_cb = std::move(_end_cb);
    error_cb = std::move(_error_cb);
}

void pCamChk::start() {
    // The frame's delay gives the creator time to set the callbacks, which ManagerTitle does only
    // after switching the copy on. The flag lives inside the lambda, hence mutable.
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
    // A granted permission does not prove that a camera exists or opens, so this path still goes
    // through look().
    if (camera.permissionGranted()) return look();
    camera.requestPermission([self = engine::Ref<pCamChk>(this)](bool granted) {
        pCamChk* me = self.get();
        if (!me) return;
        if (granted) return me->look();
        engine::log::warning("camera: access was refused; the camera mode stays off");
        me->PermissionCallbacks_PermissionDenied(PERMISSION);
    });
}

void pCamChk::look() {
    // A copy destroyed before the answer hears nothing: the look held no camera open.
    Camera::get().check([self = engine::Ref<pCamChk>(this)](const CameraCheck& found) {
        pCamChk* me = self.get();
        if (!me) return;
        switch (found.outcome) {
        case CameraCheck::Outcome::usable: return me->PermissionCallbacks_PermissionGranted(PERMISSION);
        case CameraCheck::Outcome::none:
            engine::log::warning("camera: there is no camera; the camera mode stays off");
            return me->refuse(no_camera);
        case CameraCheck::Outcome::unopenable:
            engine::log::warning("camera: the camera cannot be opened (" + found.why +
                                 "); the camera mode stays off");
            return me->refuse(cannot_open);
        }
    });
}

void pCamChk::PermissionCallbacks_PermissionGranted(const std::string&) {
    // The count is stored before end_cb announces success. The callback comes last because
    // ManagerTitle destroys this object from inside it.
    paramDat::cameraNum_Set(int(Camera::get().deviceCount()));
    if (end_cb) end_cb();
}

void pCamChk::PermissionCallbacks_PermissionDenied(const std::string&) { refuse(refused); }

void pCamChk::refuse(REFUSAL why) {
    if (error_cb) error_cb(why);
}
