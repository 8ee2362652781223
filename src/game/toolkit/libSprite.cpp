#include "game/toolkit/libSprite.h"

#include "engine/app/Resources.h"

engine::GameObject* libSprite::loadPrefab(const std::string& fname, engine::GameObject* parent,
                                          const std::string& name) {
    engine::GameObject* obj = engine::Resources::instantiate(fname, parent);
    if (!obj) return nullptr;
    const engine::Vec3 pos = obj->transform().localPosition;
    obj->setName(name);
    obj->transform().localScale = {1, 1, 1};
    obj->transform().localPosition = pos;
    return obj;
}
