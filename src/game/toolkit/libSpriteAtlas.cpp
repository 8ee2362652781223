// The atlas-holder part of libSprite and the copy of a sprite into a texture.
#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/toolkit/Trunc.h"
#include "game/toolkit/libGame.h"
#include "game/toolkit/libSprite.h"

libSprite::libSprite(const std::string& at_fname, bool overlay)
    : mst_atlas(singleAtlas::atlasAt(at_fname)), camera_set_overlay(overlay) {}

libSprite::libSprite(std::shared_ptr<const engine::ui::Atlas> atlas, bool overlay)
    : mst_atlas(std::move(atlas)), camera_set_overlay(overlay) {}

engine::ui::SpritePtr libSprite::Atlas_GetSprite(int sp_no) {
    return singleAtlas::lookup(mst_atlas.get(), sprite_atlas_dict, sp_no);
}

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

std::shared_ptr<engine::ui::Texture> libSprite::getTexture(const engine::ui::Sprite& sprite) {
    SDL_Surface* page = sprite.texture ? sprite.texture->surface() : nullptr;
    if (!page) {
        engine::log::error("libSprite.getTexture: sprite " + sprite.name + " has no pixels");
        return nullptr;
    }
    const int x = truncToInt(sprite.rect.x), y = truncToInt(sprite.rect.y);
    const int w = truncToInt(sprite.rect.w), h = truncToInt(sprite.rect.h);
    libGame::log(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                 std::to_string(h));
    // A rectangle reaching past its page would read foreign memory: keep to the page.
    const int x0 = std::clamp(x, 0, page->w), y0 = std::clamp(y, 0, page->h);
    const int cw = std::clamp(w, 0, page->w - x0), ch = std::clamp(h, 0, page->h - y0);
    if (cw != w || ch != h)
        engine::log::warning("libSprite.getTexture: sprite " + sprite.name +
                             " reaches past its page; copied the part on it");
    auto out = engine::ui::Texture::create(cw, ch);
    SDL_Surface* dst = out->surface();
    if (cw > 0 && ch > 0 && dst) {
        SDL_LockSurface(page);
        SDL_LockSurface(dst);
        const int bpp = page->format->BytesPerPixel;
        for (int row = 0; row < ch; ++row)
            std::memcpy(static_cast<Uint8*>(dst->pixels) + row * dst->pitch,
                        static_cast<const Uint8*>(page->pixels) + (y0 + row) * page->pitch + x0 * bpp,
                        std::size_t(cw) * std::size_t(bpp));
        SDL_UnlockSurface(dst);
        SDL_UnlockSurface(page);
    }
    out->markDirty();
    return out;
}
