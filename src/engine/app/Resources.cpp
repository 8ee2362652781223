/*
 * Maps path strings to content through two process-wide tables: one of builder functions filled by
 * registration, one of atlases filled as they are asked for. An unknown template or a malformed
 * atlas path gives null and a log line.
 */
#include "engine/app/Resources.h"

#include <map>

#include "engine/app/Paths.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Built on first call, so a registration made during static initialisation finds a live map.
std::map<std::string, Resources::TemplateBuilder>& templates() {
    static std::map<std::string, Resources::TemplateBuilder> t;
    return t;
}

std::map<std::string, std::shared_ptr<ui::Atlas>>& atlases() {
    static std::map<std::string, std::shared_ptr<ui::Atlas>> a;
    return a;
}

constexpr std::string_view kAtlasFolder = "img/";

} // namespace

void Resources::registerTemplate(const std::string& path, TemplateBuilder builder) {
    // Registering a path again replaces its earlier builder.
    templates()[path] = std::move(builder);
}

bool Resources::hasTemplate(const std::string& path) { return templates().count(path) > 0; }

GameObject* Resources::instantiate(const std::string& path, GameObject* parent) {
    auto it = templates().find(path);
    if (it == templates().end()) {
        log::error("Resources: no template at " + path);
        return nullptr;
    }
    Ref<GameObject> made;
    {
        // The batch must close before `made` is read: awake() runs then, once the builder has set
        // its fields.
        World::AwakeBatch batch;
        made = &it->second(parent);
    }
    // awake() may have destroyed what it woke in.
    return made.get();
}

std::shared_ptr<ui::Atlas> Resources::atlas(const std::string& path) {
    if (path.compare(0, kAtlasFolder.size(), kAtlasFolder) != 0 || path.size() == kAtlasFolder.size()) {
        log::error("Resources: " + path + " is not an atlas path (img/<name>)");
        return nullptr;
    }
    auto& cache = atlases();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto loaded = ui::Atlas::load(paths::assets() + "/img", path.substr(kAtlasFolder.size()));
    // The result is kept under its path whatever it is, so a later change of the assets folder
    // does not reload it.
    cache[path] = loaded;
    return loaded;
}

} // namespace engine
