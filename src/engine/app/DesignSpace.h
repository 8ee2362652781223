#pragma once
// The design area (960 x 640, origin top-left, y down) that scripts and traces
// speak in, mapped through the main camera so that it stays right for any
// game resolution.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::design {

/// Design point to screen pixels (origin bottom-left, y up), as touches carry them.
Vec2 toScreen(Vec2 design);
/// Screen pixels (origin bottom-left) to a design point.
Vec2 fromScreen(Vec2 screen);
/// World (canvas) space to a design point.
Vec2 fromWorld(Vec2 world);
/// Screen pixels written top-left with y down (a script's `px`) to touch pixels.
Vec2 fromTopLeftPixels(Vec2 px);
/// The centre of an object in world space: its collider's box when it has one,
/// otherwise its layout rectangle.
Vec2 worldCentre(const GameObject& o);

} // namespace engine::design
