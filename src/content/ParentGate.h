#pragma once
// The title's parents' gate (game/title/pParentGate.h): "obj_gate", resting switched
// off over everything else. Objects a script reaches: "gate_key0" … "gate_key9",
// "gate_ok", "gate_close", "gate_board", and the number in words, "gate_number".
#include "engine/core/GameObject.h"

class pParentGate;

namespace content {

pParentGate& buildParentGate(engine::GameObject& canvas);

} // namespace content
