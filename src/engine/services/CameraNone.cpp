// The camera of a machine without one: access is granted, the list is empty, and
// a start (only of a device someone made up) fails.
#include "engine/services/CameraBackends.h"

namespace engine::services {
namespace {

class NoCamera final : public Camera {
public:
    const char* backendName() const override { return "none"; }
    std::vector<CameraDevice> devices() override { return {}; }
    bool permissionGranted() const override { return true; }

protected:
    void askPermission() override { answerPermission(true); }
    void open(const CameraDevice& device) override { failed(device.id, "there is no camera"); }
    void close(const std::string&) override {}
};

} // namespace

std::unique_ptr<Camera> makeNoCamera() { return std::make_unique<NoCamera>(); }

} // namespace engine::services
