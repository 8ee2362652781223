/*
 * Keeps the books between camera users and the backend that drives the devices. A start creates an
 * entry in sessions_, which is pending while its waiting list holds callbacks and running once
 * opened() has emptied the list; failed() and stop() erase it. Permission requests gather in
 * permissionWaiting_ until one answer serves them all. Results are queued in answers_, and pump()
 * polls the backend before it runs them.
 */
#include "engine/services/Camera.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/CameraBackends.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {
namespace {

using Slot = ServiceSlot<Camera>;

// Kept outside the Camera object, so a listener stays set when install() swaps the backend.
Camera::Listener& listener() {
    static Camera::Listener l;
    return l;
}

} // namespace

Camera::~Camera() = default;

Camera& Camera::get() { return Slot::get(makeNoCamera); }

void Camera::setListener(Listener l) { listener() = std::move(l); }

void Camera::tell(const char* action, const std::string& device) const {
    if (listener()) listener()(action, device);
}

void Camera::install(std::unique_ptr<Camera> backend) { Slot::install(std::move(backend)); }

// An unknown name gives no camera. "v4l2" is honoured even when headless; only the empty name
// depends on `headless`.
std::unique_ptr<Camera> Camera::forOption(const std::string& name, bool headless) {
    if (name == "test") return makeTestCamera();
    if (name == "v4l2" || (name.empty() && !headless)) return makeV4L2Camera();
    return makeNoCamera();
}

void Camera::ensurePump() { Slot::pumpEachFrame(); }

void Camera::requestPermission(PermissionDone done) {
    ensurePump();
    permissionWaiting_.push_back(std::move(done));
    // Only the first waiting request asks: three requests before an answer make one
    // askPermission() and three callbacks. The callback is queued beforehand because the backend
    // may answer inside this call.
    if (permissionWaiting_.size() == 1) askPermission();
}

void Camera::answerPermission(bool granted) {
    for (PermissionDone& done : std::exchange(permissionWaiting_, {}))
        post([done = std::move(done), granted] {
            if (done) done(granted);
        });
}

CameraCheck Camera::look() {
    const std::size_t n = deviceCount();
    if (n == 0) return {CameraCheck::Outcome::none, 0, "there is no camera"};
    return {CameraCheck::Outcome::usable, n, ""};
}

void Camera::check(CheckDone done) {
    ensurePump();
    tell("check", "");
    post([done = std::move(done), result = look()] {
        if (done) done(result);
    });
}

void Camera::start(const CameraDevice& device, StartDone done) {
    ensurePump();
    auto it = sessions_.find(device.id);
    if (it != sessions_.end()) {
        Session& s = it->second;
        if (s.waiting.empty()) {
            post([done = std::move(done), preview = s.preview] {
                if (done) done(&preview);
            });
        } else {
            s.waiting.push_back(std::move(done));
        }
        return;
    }
    // The session must be complete before open(), which may report at once; failed() erases it, so
    // `s` must not be used after open().
    Session& s = sessions_[device.id];
    s.device = device;
    s.waiting.push_back(std::move(done));
    tell("start", device.id);
    open(device);
}

void Camera::stop(const CameraDevice& device) {
    auto it = sessions_.find(device.id);
    if (it == sessions_.end()) return;
    std::vector<StartDone> waiting = std::move(it->second.waiting);
    // Erased before close(), so a report made while closing finds no session and is ignored.
    sessions_.erase(it);
    tell("stop", device.id);
    close(device.id);
    for (StartDone& done : waiting)
        post([done = std::move(done)] {
            if (done) done(nullptr);
        });
}

bool Camera::running(const std::string& id) const {
    auto it = sessions_.find(id);
    return it != sessions_.end() && it->second.waiting.empty();
}

void Camera::opened(const std::string& id, int w, int h) {
    auto it = sessions_.find(id);
    if (it == sessions_.end() || it->second.waiting.empty()) return; // stopped meanwhile
    Session& s = it->second;
    // Far beyond any camera: a size like that is a broken driver, not a picture.
    constexpr int kMaxSide = 8192;
    // Sizes up to 8192 x 8192 pass; 8193 x 480 or a zero side gives no texture. failed() then
    // answers null but closes nothing, so the device is closed separately.
    std::shared_ptr<ui::Texture> texture =
        w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide ? ui::Texture::create(w, h) : nullptr;
    if (!texture || !texture->surface()) {
        failed(id, "unusable picture size " + std::to_string(w) + "x" + std::to_string(h));
        close(id);
        return;
    }
    s.preview = {texture, w, h};
    // Each answer holds its own copy of the preview: the pointer a callback gets is good only
    // during the call, while a copied texture pointer keeps the picture alive.
    for (StartDone& done : std::exchange(s.waiting, {}))
        post([done = std::move(done), preview = s.preview] {
            if (done) done(&preview);
        });
}

void Camera::failed(const std::string& id, const std::string& why) {
    auto it = sessions_.find(id);
    if (it == sessions_.end() || it->second.waiting.empty()) return;
    log::warning("camera: " + it->second.device.name + " did not start: " + why +
                 "; the picture stays as it was");
    std::vector<StartDone> waiting = std::move(it->second.waiting);
    sessions_.erase(it);
    for (StartDone& done : waiting)
        post([done = std::move(done)] {
            if (done) done(nullptr);
        });
}

void Camera::lost(const std::string& id, const std::string& why) {
    auto it = sessions_.find(id);
    if (it == sessions_.end() || !it->second.waiting.empty() || it->second.lostLogged) return;
    // The session stays, so running() remains true and a new start() is answered with the last
    // picture until stop().
    it->second.lostLogged = true;
    log::warning("camera: " + it->second.device.name + " stopped sending pictures: " + why +
                 "; its last picture stays");
}

// Also null while the start is pending, since opened() sets the texture.
ui::Texture* Camera::target(const std::string& id) const {
    auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : it->second.preview.texture.get();
}

void Camera::pump() {
    poll();
    // An answer may ask again; what it asks is answered at the next pump.
    for (std::function<void()>& answer : std::exchange(answers_, {}))
        answer();
}

} // namespace engine::services
