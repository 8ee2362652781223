#pragma once
// Everything an editor would hold: the scenes and the resource templates, registered
// with the engine by name.

namespace content {

/// Registers the three scenes and every template.
void registerAll();

} // namespace content
