// The atlas-holder part of libSprite and the copy of a sprite into a texture.
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/toolkit/Trunc.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"

// A path that holds no atlas leaves mst_atlas null. The object can still be used, but a sprite
// that is not cached then logs an error and comes back null.
libSprite::libSprite(const std::string& at_fname, bool overlay)
    : mst_atlas(singleAtlas::atlasAt(at_fname)), camera_set_overlay(overlay) {}

libSprite::libSprite(std::shared_ptr<const engine::ui::Atlas> atlas, bool overlay)
    : mst_atlas(std::move(atlas)), camera_set_overlay(overlay) {}

// The cache is asked before the atlas, so a name already in sprite_atlas_dict is answered even
// when mst_atlas is null.
engine::ui::SpritePtr libSprite::Atlas_GetSprite(int sp_no) {
    return singleAtlas::lookup(mst_atlas.get(), sprite_atlas_dict, sp_no);
}

// Unlike chgSprite, this also resizes the object to the sprite's native size. Both checks come
// before the first write, so a failed look-up leaves the old picture and size.
void libSprite::chgImg(engine::GameObject* obj, int sp_no) {
    engine::ui::Image* image = imageOf(obj, "chgImg");
    if (!image) return;
    engine::ui::SpritePtr sprite = Atlas_GetSprite(sp_no);
    if (!sprite) return;
    image->sprite = std::move(sprite);
    image->setNativeSize();
}

void libSprite::chgSprite(engine::GameObject* obj, int sp_no) {
    if (!imageOf(obj, "chgSprite")) return;
    if (engine::ui::SpritePtr sprite = Atlas_GetSprite(sp_no)) chgImage(obj, std::move(sprite));
}

bool libSprite::chkTouchObject(engine::GameObject* gobj, engine::Vec3 tpos) const {
    return chkTouchObj(gobj, tpos, camera_set_overlay);
}

bool libSprite::chkTouchObject(engine::GameObject* gobj, int tno) const {
    return chkTouchObj(gobj, tno, camera_set_overlay);
}

// Null means there are no pixels to copy, so callers must check the result.
std::shared_ptr<engine::ui::Texture> libSprite::getTexture(const engine::ui::Sprite& sprite) {
    if (!sprite.texture || !sprite.texture->hasPixels()) {
        engine::log::error("libSprite.getTexture: sprite " + sprite.name + " has no pixels");
        return nullptr;
    }
    const int x = truncToInt(sprite.rect.x), y = truncToInt(sprite.rect.y);
    const int w = truncToInt(sprite.rect.w), h = truncToInt(sprite.rect.h);
    libGame::log(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                 std::to_string(h));
    bool clipped = false;
    auto out = sprite.texture->copyPart(x, y, w, h, &clipped);
    // Running off the page is not treated as a failure: it is only logged, and what copyPart
    // returned still goes to the caller.
    if (clipped)
        engine::log::warning("libSprite.getTexture: sprite " + sprite.name +
                             " reaches past its page; copied the part on it");
    return out;
}
