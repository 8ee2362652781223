/*
 * Reduces two-language content to one language, chosen by gmDat::now_lang_jp, which is read anew
 * at each call. The tree walk in search hands the parent of each "Jp" object to searchOne, which
 * looks up both variants through libSprite, destroys the unwanted one and activates the other.
 */
#include "game/toolkit/libLang.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libSprite.h"

namespace {
constexpr const char* kJp = "Jp";
constexpr const char* kEn = "En";
} // namespace

std::string libLang::name() { return gmDat::now_lang_jp ? kJp : kEn; }

engine::GameObject* libLang::searchOne(engine::GameObject* obj) {
    if (!obj) {
        engine::log::error("libLang.searchOne: no object");
        return nullptr;
    }
    // The true argument includes inactive objects, so a variant that is switched off is still
    // found here and can be activated below.
    engine::GameObject* keep = libSprite::searchObj(name(), obj, true);
    if (!keep) {
        engine::log::error("libLang.searchOne: " + obj->name() + " has no " + name() + " variant");
        return nullptr;
    }
    if (engine::GameObject* other = libSprite::searchObj(gmDat::now_lang_jp ? kEn : kJp, obj, true))
        engine::destroy(*other);
    keep->setActive(true);
    return keep;
}

void libLang::search(engine::GameObject* obj) {
    if (!obj) return;
    // Destruction waits for the end of the frame, so the list stays valid while the
    // groups are resolved.
    for (engine::GameObject* o : libSprite::treeList(*obj, true))
        if (o->name() == kJp && o->parent()) searchOne(o->parent());
}
