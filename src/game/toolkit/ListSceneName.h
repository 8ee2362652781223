#pragma once
// Scene names. Only the last three are scenes that load; the first three name the
// groups of the art.

struct ListSceneName {
    static constexpr const char* S1_Title = "S1_Title";
    static constexpr const char* S2_Options = "S2_Options";
    static constexpr const char* S3_Elevator = "S3_Elevator";
    static constexpr const char* SceneElevator = "SceneElevator";
    static constexpr const char* SceneSplash = "SceneSplash";
    static constexpr const char* SceneTitle = "SceneTitle";
};
