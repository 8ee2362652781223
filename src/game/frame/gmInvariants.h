#pragma once
// The toy's rules that hold after every frame, whatever a child does; the harness
// checks them with --check-invariants (main installs check() as the engine's hook).
// The car's own rules live with the car (ManagerElevator::brokenRule); here are those
// of the whole program: at most one options panel open, and the live objects below
// a fixed ceiling, so that nothing piles up over hours of play.
#include <cstddef>
#include <string>

namespace gmInvariants {

/// Live objects (scene objects and components) a run never exceeds. Measured under
/// the monkey test (every frame, 500 000 frames over two seeds): about 60 in the
/// splash, 900 to 1 200 in the title, at most 1 430 in the elevator with its panel and
/// effects, scene changes included. Twice the highest leaves room for busier hands,
/// while a leak of one object per touch or trip passes it within hours of play.
inline constexpr std::size_t kLiveCeiling = 3000;

/// The first broken rule after this frame as "RULE: what was seen", or "".
std::string check();

} // namespace gmInvariants
