#pragma once
// What the scene manager tells its listeners (the trace, tests): a scene was asked
// for, or became the active one, and how it was loaded. Listeners compare the enums;
// text exists only where a line is written, through toText(), whose words the trace
// readers depend on.
#include <string>

namespace engine {

/// A load was asked for (Load), or the scene replaced the old one (Activate).
enum class SceneAction { Load, Activate };
/// Direct: replaced at the end of the frame. Background: built in steps, activated once allowed.
enum class LoadMode { Direct, Background };

struct SceneEvent {
    SceneAction action;
    std::string name; // the scene's registered name
    LoadMode mode;
};

/// "load" or "activate", as the trace writes it.
const char* toText(SceneAction action);
/// "direct" or "background", as the trace writes it.
const char* toText(LoadMode mode);

} // namespace engine
