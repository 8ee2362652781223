#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The scene lines' words are what every trace reader matches on; the scene manager
// hands them over as enums, so only the trace's own wording decides them.
TEST(Trace, SceneLinesNameTheActionTheSceneAndTheLoadModeInWords) {
    World::reset();
    World& w = World::get();
    w.registerScene("Near", [] {});
    w.registerScene("Far", [] {});
    const auto path = std::filesystem::temp_directory_path() / "trace_test_scenes.jsonl";
    {
        Trace trace;
        ASSERT_TRUE(trace.open(path.string()));
        w.loadScene("Near");
        w.frame(0.016f);
        auto load = w.loadSceneAsync("Far");
        for (int i = 0; i < 30 && !load->isDone; ++i)
            w.frame(0.016f);
    }
    std::vector<std::string> scenes;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::ordered_json::parse(line);
        if (j["ev"] != "scene") continue;
        // The keys in this order, and nothing else, after the stamp.
        std::string keys;
        for (auto& [key, value] : j.items())
            keys += key + " ";
        EXPECT_EQ(keys, "t frame ev action name mode ");
        scenes.push_back(j["action"].get<std::string>() + " " + j["name"].get<std::string>() + " " +
                         j["mode"].get<std::string>());
    }
    std::filesystem::remove(path);
    EXPECT_EQ(scenes, (std::vector<std::string>{"load Near direct", "activate Near direct",
                                                "load Far background", "activate Far background"}));
    World::reset();
}

} // namespace
} // namespace engine
