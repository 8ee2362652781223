/*
 * Forwards each call, arguments unchanged, to the libSprite static of the same name and holds no
 * state. Null checks and logging therefore happen there, and a change of behaviour in libSprite
 * shows under both names.
 */
#pragma once
// Six of libSprite's operations under a second name; they are libSprite's own.
#include "game/toolkit/libSprite.h"

struct libObj {
    static engine::GameObject* duplicatePrefab(engine::GameObject* d_obj, const std::string& name,
                                               engine::Vec3 pos, engine::GameObject* trans) {
        return libSprite::duplicatePrefab(d_obj, name, pos, trans);
    }
    static void setCollider(engine::GameObject* gobj, engine::Vec2 size) {
        libSprite::setCollider(gobj, size);
    }
    static void setCollider(engine::GameObject* gobj) { libSprite::setCollider(gobj); }
    // Offset comes before size; both are Vec2, so swapped arguments would still compile.
    static void setCollider(engine::GameObject* gobj, engine::Vec2 offset, engine::Vec2 size) {
        libSprite::setCollider(gobj, offset, size);
    }
    static void setColl_pivot(engine::GameObject* gobj) { libSprite::setColl_pivot(gobj); }
    static void chgImage(engine::GameObject* obj, engine::ui::SpritePtr sprite) {
        libSprite::chgImage(obj, std::move(sprite));
    }
};
