#pragma once
// Resources by path, as the game code names them: templates ("Prefabs/...") are
// builders registered by the content; the sprite atlas is loaded once.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Atlas.h"

namespace engine {

class Resources {
public:
    using TemplateBuilder = std::function<GameObject&(GameObject* parent)>;

    /// Registers the builder of a template path.
    static void registerTemplate(const std::string& path, TemplateBuilder builder);
    /// Builds a fresh instance under parent (awake after the builder set its fields);
    /// null, with a log line, for an unknown path.
    static GameObject* instantiate(const std::string& path, GameObject* parent);
    static bool hasTemplate(const std::string& path);

    /// The atlas "img/<name>" from the assets folder, loaded on first use.
    static std::shared_ptr<ui::Atlas> atlas(const std::string& path);
};

} // namespace engine
