#pragma once
// Making objects from resource templates.
#include <string>

#include "engine/core/GameObject.h"

struct libSprite {
    /// Instantiates the template at fname under parent with the given name, local
    /// scale 1 and the template's own local position; null (logged) for an unknown path.
    static engine::GameObject* loadPrefab(const std::string& fname, engine::GameObject* parent,
                                          const std::string& name);
};
