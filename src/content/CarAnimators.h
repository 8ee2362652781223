#pragma once
// The animator controllers of the car: the doors, and the light of a button.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace content::car {

/// The doors: children "left" and "right" slide apart on "b_Open" and back without
/// it, each way in kDoorSeconds, resting in "Wait_Open" / "Wait_Close". Starts closed.
std::shared_ptr<const engine::anim::AnimatorController> doorController();
/// A button lit (floor buttons) or held down (open and close) while "b_On": the
/// child at `rim` takes the colour key onTint and the button the scale onScale;
/// the child at `glow`, when given, shows (alpha 1) only then.
std::shared_ptr<const engine::anim::AnimatorController>
lightController(const std::string& rim, engine::Color onTint, float onScale, const std::string& glow = "");

} // namespace content::car
