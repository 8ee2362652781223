#pragma once
// The camera picture behind the doors: a preview image kept in the camera's
// proportions, covering the door opening (the opening's clip crops the rest).
//
// The background objects slide during a trip, but the camera picture is a window
// onto the room in front of the device, so it stays still in the opening: it hangs
// beside the camera background object (a sibling drawn right after it, at the
// opening's centre) rather than on it. The elevator shows and hides it together
// with the camera background.
#include "engine/core/GameObject.h"

class pCamera;

namespace content {

/// The camera view beside `background` (the car's camera background object, built
/// standing at the ground floor, centred on the opening), with pCamera on it; its
/// object starts hidden, and its picture draws nothing until a camera has started.
pCamera& buildCameraView(engine::GameObject& background);

} // namespace content
