#pragma once
// The camera backends this program ships; Camera::forOption picks one for --camera.
#include <memory>
#include <string>

#include "engine/services/Camera.h"

namespace engine::services {

/// No devices; permission granted, so callers see a machine without a camera.
std::unique_ptr<Camera> makeNoCamera();
/// Two synthetic devices with moving, clearly different pictures of 320 x 240,
/// drawn on the main thread by the pump.
std::unique_ptr<Camera> makeTestCamera();
/// The video capture devices named video<N> in `dir`, over libv4l2, each captured
/// on a thread of its own. Without libv4l2 in the build: no devices.
std::unique_ptr<Camera> makeV4L2Camera(const std::string& dir = "/dev");

} // namespace engine::services
