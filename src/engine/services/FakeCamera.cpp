/*
 * Answers permission and start requests from the scripted fields, at once or, while hold is set,
 * when release() is called. vanish() and send() only store an event by device id, so a second one
 * for the same id replaces the first. poll() then carries out the stored events, losses before
 * pictures, and empties both stores.
 */
#include "engine/services/FakeCamera.h"

#include <SDL.h>

#include <utility>

namespace engine::services {

void FakeCamera::addDevice(const std::string& id, int w, int h) {
    list_.push_back({id, id});
    sizes_[id] = {w, h};
}

void FakeCamera::askPermission() {
    calls.push_back("permission");
    if (hold)
        permissionHeld_ = true;
    else
        answerPermission(asked_ = granted);
}

int FakeCamera::count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& call : calls)
        n += call.compare(0, prefix.size(), prefix) == 0;
    return n;
}

CameraCheck FakeCamera::look() {
    calls.push_back("check");
    return checked ? *checked : Camera::look();
}

void FakeCamera::open(const CameraDevice& device) {
    calls.push_back("open " + device.id);
    if (hold)
        heldStarts_.push_back(device.id);
    else
        answerStart(device.id);
}

void FakeCamera::answerStart(const std::string& id) {
    auto size = sizes_.find(id);
    if (size == sizes_.end()) return failed(id, "no such device");
    if (failing.count(id)) return failed(id, "busy");
    opened(id, size->second.w, size->second.h);
}

void FakeCamera::close(const std::string& id) {
    calls.push_back("close " + id);
    // Forgets a start still held, so a later release() does not open a device already closed.
    std::erase(heldStarts_, id);
}

void FakeCamera::release() {
    // granted is read now, so a change made during the hold counts. hold stays set, and later
    // requests wait again.
    if (std::exchange(permissionHeld_, false)) answerPermission(asked_ = granted);
    for (const std::string& id : std::exchange(heldStarts_, {}))
        answerStart(id);
}

void FakeCamera::vanish(const std::string& id, const std::string& why) { vanishing_[id] = why; }
void FakeCamera::send(const std::string& id, unsigned rgba) { sending_[id] = rgba; }

void FakeCamera::poll() {
    for (auto& [id, why] : std::exchange(vanishing_, {}))
        lost(id, why);
    for (auto& [id, rgba] : std::exchange(sending_, {})) {
        ui::Texture* tex = target(id);
        SDL_Surface* s = tex ? tex->surface() : nullptr;
        // The colour has already left the store, so it is dropped, not retried.
        if (!s) continue;
        // Red is the top byte: 0xFF8000FF gives red 255, green 128, blue 0, alpha 255.
        const Uint32 pixel =
            SDL_MapRGBA(s->format, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba));
        SDL_FillRect(s, nullptr, pixel);
        tex->markDirty();
    }
}

} // namespace engine::services
