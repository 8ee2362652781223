#pragma once
// A state dump: every object of the loaded scenes in hierarchy order, with what a
// test wants to assert on. Keys appear only where the object has that part.
#include <nlohmann/json.hpp>

namespace engine {

/// [{"path","active","pos","world","scale","alpha","sprite","text","fill","anim"}, ...]
nlohmann::ordered_json dumpObjects();

/// A float as a short JSON number (four decimals are plenty for positions and alphas).
double roundForTrace(double v, int decimals = 4);

} // namespace engine
