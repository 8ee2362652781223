#pragma once
// A state dump: every object of the loaded scenes in hierarchy order, with what a
// test wants to assert on. Keys appear only where the object has that part.
// Beside it, for long runs: the live object count, the resident memory and the
// content jobs still decoding in the background.
#include <nlohmann/json.hpp>

namespace engine {

/// [{"path","active","pos","world","scale","alpha","sprite","text","fill","anim"}, ...]
nlohmann::ordered_json dumpObjects();

/// The process's resident memory in kB (from /proc), the heap's free pages handed back
/// first; -1 where the platform does not say.
long residentKb();

/// A float as a short JSON number (four decimals are plenty for positions and alphas).
double roundForTrace(double v, int decimals = 4);

} // namespace engine
