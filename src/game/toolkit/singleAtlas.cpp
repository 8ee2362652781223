#include "game/toolkit/singleAtlas.h"

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "game/toolkit/ListSA.h"

using engine::ui::SpritePtr;

void singleAtlas::loadAtlas(const std::string& fname) { _atlas = atlasAt(fname); }

SpritePtr singleAtlas::getSprite(int sp_no) { return lookup(_atlas.get(), _dict, sp_no); }

std::shared_ptr<const engine::ui::Atlas> singleAtlas::atlasAt(const std::string& fname) {
    auto atlas = engine::Resources::atlas(fname);
    // A missing or unreadable index loads as an empty atlas (already logged): no
    // sprite could come from it, so it counts as no atlas.
    if (!atlas || atlas->size() == 0) {
        engine::log::error("atlas holder: no sprite atlas at " + fname);
        return nullptr;
    }
    return atlas;
}

SpritePtr singleAtlas::lookup(const engine::ui::Atlas* atlas, SpriteDict& dict, int sp_no) {
    const std::string name = ListSA::getn(sp_no);
    if (name.empty()) return nullptr; // not a sprite number; ListSA said so
    if (auto it = dict.find(name); it != dict.end()) return it->second;
    if (!atlas) {
        engine::log::error("atlas holder: no atlas to find sprite " + std::to_string(sp_no) + " " + name);
        return nullptr;
    }
    SpritePtr sprite = atlas->find(name);
    if (!sprite) engine::log::warning("atlas holder: the atlas has no sprite " + name);
    dict.emplace(name, sprite);
    return sprite;
}
