#pragma once
// Two thin scene-loading wrappers that log what they load.
#include <string>

struct libSceneAct {
    /// Logs that s_name is about to load and returns it unchanged.
    static std::string getSceneName(const std::string& s_name);
    /// Loads the scene at once, replacing the current one.
    static void LoadScene(const std::string& s_name);
};
