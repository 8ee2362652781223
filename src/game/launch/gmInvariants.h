#pragma once
// The toy's rules that hold after every frame, whatever a child does; the harness
// checks them with --check-invariants (main installs check() as the engine's hook).
// The car's own rules live with the car (ManagerElevator::brokenRule); here are those
// of the whole program: a scene change asked for is made, at most one options panel
// is open, and the live objects stay below a fixed ceiling, so that nothing piles up
// over hours of play.
#include <cstddef>
#include <string>

namespace gmInvariants {

/// Live objects (scene objects and components) a run never exceeds. Measured under
/// the monkey test (every frame, 500 000 frames over two seeds): about 60 in the
/// splash, 900 to 1 200 in the title, at most 1 430 in the elevator with its panel and
/// effects, scene changes included. Twice the highest leaves room for busier hands,
/// while a leak of one object per touch or trip passes it within hours of play.
inline constexpr std::size_t kLiveCeiling = 3000;

/// Game seconds within which a scene change asked for is made. A switch takes about
/// 2.5 s (cover, load, the 1 s hold, uncover) and one that waits for the running
/// switch twice that; a change still not made after this never will be.
inline constexpr double kSceneChangeDeadline = 30;

/// The first broken rule after this frame as "RULE: what was seen", or "".
std::string check();

} // namespace gmInvariants
