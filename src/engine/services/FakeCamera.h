#pragma once
// A camera for tests, scripted from outside: which devices exist and at what
// picture size, whether access is granted, which starts fail, whether answers come
// at the next pump or only when released, and a device that vanishes. It records
// what the users of the camera asked for, in order ("permission", "check",
// "open cam1", "close cam1"); only "open" captures.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Camera.h"

namespace engine::services {

class FakeCamera final : public Camera {
public:
    /// Adds a device with id `id` (also its name) sending pictures of w x h.
    void addDevice(const std::string& id, int w = 640, int h = 480);
    bool granted = true;
    /// While set, the permission and the starts stay unanswered until release().
    bool hold = false;
    /// Devices whose start fails.
    std::set<std::string> failing;
    /// What a check finds; unset: the listed devices count as usable.
    std::optional<CameraCheck> checked;
    std::vector<std::string> calls;
    /// How many calls begin with `prefix` ("open " counts the captures started).
    int count(const std::string& prefix) const;

    /// Answers what hold kept back (delivered at the next pump).
    void release();
    /// A running device stops sending pictures; reported at the next pump.
    void vanish(const std::string& id, const std::string& why = "unplugged");
    /// Fills the running device's texture with one colour (RGBA bytes) at the next pump.
    void send(const std::string& id, unsigned rgba);

    const char* backendName() const override { return "fake"; }
    std::vector<CameraDevice> devices() override { return list_; }
    bool permissionGranted() const override { return granted && asked_; }

protected:
    void askPermission() override;
    void open(const CameraDevice& device) override;
    void close(const std::string& id) override;
    void poll() override;
    CameraCheck look() override;

private:
    struct Size {
        int w, h;
    };
    void answerStart(const std::string& id);

    std::vector<CameraDevice> list_;
    std::map<std::string, Size> sizes_;
    bool asked_ = false, permissionHeld_ = false;
    std::vector<std::string> heldStarts_;
    std::map<std::string, std::string> vanishing_;
    std::map<std::string, unsigned> sending_;
};

} // namespace engine::services
