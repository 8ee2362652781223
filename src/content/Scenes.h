#pragma once

namespace content {

/// "SceneSplash", "SceneTitle" and "SceneElevator".
void registerScenes();

} // namespace content
