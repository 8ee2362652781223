#pragma once

namespace content {

/// "Prefabs/pfOverlaySet": two door panels that slide together over the screen
/// (resting in a state tagged "Wait") and apart again on "t_End" (ending in "Exit").
void registerOverlayTemplate();

} // namespace content
