#pragma once
// "SceneTitle": the car in the chosen designs, the logo and greeting, the start,
// camera and home-page buttons, the camera error box, and the title's manager with
// its permission-check template. Names a script or a test reaches: "btn_start",
// "btn_camera", "btn_webpage", "obj_error" (its text "text_errormsg"), and the
// check's copy "pcam" while a check runs.

namespace content {

/// Builds the title scene and wires the manager's scene references.
void buildTitle();

} // namespace content
