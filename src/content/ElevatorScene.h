#pragma once
// "SceneElevator": the car and its controller, the illustrations, the option
// button, the options panel and the sparkles, drawn in that order.

namespace content {

/// Builds the elevator scene and wires the controller's scene references.
void buildElevator();

} // namespace content
