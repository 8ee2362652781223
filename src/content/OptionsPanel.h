#pragma once
// The parents' options panel of the elevator scene: its art, controls and
// language groups, with ManagerOption on its root (switched off). The scene sets
// the manager's `_mng_Elevator`.
#include "engine/core/GameObject.h"

class ManagerOption;

namespace content {

/// The panel under `parent`, drawn over everything before it.
ManagerOption& buildOptionsPanel(engine::GameObject& parent);

} // namespace content
