#pragma once
// An atlas holder on a scene object: sprites by their ListSA number, cached by
// name. The cache keeps whatever the atlas answered, also "no such sprite", and is
// never cleared, so a name costs the atlas one look-up for the holder's lifetime.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Atlas.h"

class singleAtlas : public engine::Component {
public:
    using SpriteDict = std::map<std::string, engine::ui::SpritePtr>;

    /// Null when no atlas is loaded.
    std::shared_ptr<const engine::ui::Atlas> _atlas;
    SpriteDict _dict;

    /// The atlas at resource path fname ("img/gameparts"); none (logged) when the
    /// path holds no atlas. The cache stays as it is.
    void loadAtlas(const std::string& fname);
    /// The sprite of number sp_no; null for a name the atlas lacks (logged once).
    engine::ui::SpritePtr getSprite(int sp_no);

    /// The atlas at a resource path, or null (logged): what both holders load.
    static std::shared_ptr<const engine::ui::Atlas> atlasAt(const std::string& fname);
    /// The numbered look-up through a cache, shared by both holders. Without an
    /// atlas it logs and answers null, caching nothing.
    static engine::ui::SpritePtr lookup(const engine::ui::Atlas* atlas, SpriteDict& dict, int sp_no);

    const char* typeName() const override { return "singleAtlas"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};
