// Making and finding objects, and the part look-ups the other operations share.
#include "game/toolkit/libSprite.h"

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;

// The template's scale is overwritten, but its rotation is kept, unlike in duplicatePrefab, which
// resets both. The null check comes first because everything after it writes to the new object.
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

// Position, scale and rotation are written as local values after the copy is under trans, so they
// are relative to trans and nothing of d_obj's own placement remains.
GameObject* libSprite::duplicatePrefab(GameObject* d_obj, const std::string& name, engine::Vec3 pos,
                                       GameObject* trans) {
    if (!present(d_obj, "duplicatePrefab")) return nullptr;
    GameObject& copy = engine::World::get().instantiate(*d_obj, trans);
    copy.setName(name);
    engine::Transform& t = copy.transform();
    t.localScale = {1, 1, 1};
    t.localPosition = pos;
    t.localEulerAngles = {0, 0, 0};
    return &copy;
}

std::vector<GameObject*> libSprite::treeList(GameObject& top, bool nactive) {
    std::vector<GameObject*> out;
    // The lambda receives itself as self because a lambda held in an auto variable cannot name
    // itself in its own body.
    auto visit = [&](auto& self, GameObject& o) -> void {
        // Returning before the child loop drops the whole branch, not just this object. If top
        // itself is inactive, or lies under an inactive parent, the list comes back empty.
        if (!nactive && !o.activeInHierarchy()) return;
        out.push_back(&o);
        for (std::size_t i = 0; i < o.childCount(); ++i)
            self(self, o.child(i));
    };
    visit(visit, top);
    return out;
}

// Tries the cheap child look-up first, then walks the list from treeList. That list starts with
// pr_t, so a child found by findChild wins over pr_t itself when both bear the name. nactive
// affects only the walk: neither findByName nor findChild receives it.
GameObject* libSprite::searchObj(const std::string& obj_name, GameObject* pr_t, bool nactive) {
    if (!pr_t) return engine::World::get().findByName(obj_name);
    if (GameObject* child = pr_t->findChild(obj_name)) return child;
    for (GameObject* o : treeList(*pr_t, nactive))
        if (o->name() == obj_name) return o;
    return nullptr;
}

engine::ui::Text* libSprite::createTextObj(GameObject* parent, engine::Vec3 pos, const std::string& def_t) {
    GameObject& obj = GameObject::create("test_text", parent);
    engine::Transform& t = obj.transform();
    t.localPosition = pos;
    t.localScale = {1, 1, 0};
    t.size = {640, 240};
    auto& text = obj.addComponent<engine::ui::Text>();
    text.fontSize = 32;
    // The platform's built-in "Arial.ttf" is not ours to ship; the default rounded
    // font covers the same texts, Japanese included.
    text.font = engine::ui::fonts::kDefaultFamily;
    text.align = engine::ui::Text::Align::Center;
    text.text = def_t;
    return &text;
}

void libSprite::pushImgInit(GameObject* obj, GameObject* trans, const CRect& rec, engine::Color col) {
    if (!present(obj, "pushImgInit")) return;
    // The parent is set before the local values, so rec is measured from trans and overwrites
    // whatever position or scale obj had before.
    obj->setParent(trans);
    engine::Transform& t = obj->transform();
    t.localScale = {1, 1, 1};
    t.localPosition = {rec.x, rec.y, 0};
    obj->addComponent<engine::ui::Image>().color = col;
    t.size = {rec.w, rec.h};
}

// Because the copy's parent is d_obj, local position 0 puts it on d_obj and it follows d_obj while
// it plays. Scale and fade run side by side for the same 1 s, and the end of the fade removes the
// copy.
void libSprite::addEffect(GameObject* d_obj) {
    if (!present(d_obj, "addEffect")) return;
    GameObject* copy = duplicatePrefab(d_obj, d_obj->name() + "_copy", {0, 0, 0}, d_obj);
    auto* group = copy->getComponent<engine::ui::CanvasGroup>();
    // The fade needs a group to act on, so one is added when the copied object brought none.
    if (!group) group = &copy->addComponent<engine::ui::CanvasGroup>();
    engine::tween::scaleLocal(*copy, {1.2f, 1.2f, 0}, 1);
    // A weak handle, since the copy may be gone before the fade ends, for instance along with its
    // parent d_obj; the callback tests it before destroying.
    const engine::Ref<GameObject> made(copy);
    engine::tween::to(
        *group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f, 1)
        .onComplete([made] {
            if (made) engine::destroy(*made);
        });
}

// A null result has already been logged, either by present or here, so a caller only needs to test
// it and return.
engine::ui::Image* libSprite::imageOf(GameObject* obj, const char* op) {
    if (!present(obj, op)) return nullptr;
    auto* image = obj->getComponent<engine::ui::Image>();
    if (!image) engine::log::error(std::string("libSprite.") + op + ": " + obj->name() + " has no image");
    return image;
}

engine::ui::Text* libSprite::textOf(GameObject* obj, const char* op) {
    if (!present(obj, op)) return nullptr;
    auto* text = obj->getComponent<engine::ui::Text>();
    if (!text) engine::log::error(std::string("libSprite.") + op + ": " + obj->name() + " has no text");
    return text;
}

// Serves as a guard at the top of an operation: op is the operation's bare name, so a null passed
// to addEffect logs "libSprite.addEffect: no object".
bool libSprite::present(const GameObject* obj, const char* op) {
    if (!obj) engine::log::error(std::string("libSprite.") + op + ": no object");
    return obj != nullptr;
}
