// The walk over the canvases that turns the scene into a DrawList.
#include <algorithm>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clip.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

// Only the z rotation and the x and y of position and scale take part; the UI is flat.
Affine localAffine(const Transform& t) {
    return Affine::trs({t.localPosition.x, t.localPosition.y}, t.localEulerAngles.z,
                       {t.localScale.x, t.localScale.y});
}

// A canvas below another enabled canvas draws as part of that one, in its place.
bool nestedInCanvas(const GameObject& o) {
    // A disabled canvas above does not count, so a canvas below it is drawn as a root of its own.
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (const Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

// The upright screen box around an object's layout rectangle.
Rect screenBox(const Transform& t, const Affine& toScreen) {
    const Rect r = t.localRect();
    const Vec2 corners[] = {toScreen.apply({r.x, r.y}), toScreen.apply({r.x + r.w, r.y}),
                            toScreen.apply({r.x, r.y + r.h}), toScreen.apply({r.x + r.w, r.y + r.h})};
    // Rotation or the y flip can make any corner the extreme one, so all four are compared. A 100
    // x 100 square turned by 45 degrees gets a box about 141 wide.
    Vec2 mn = corners[0], mx = corners[0];
    for (const Vec2& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// What the walk takes from a component, by the component's type: found by casting
// once a type and looked up by its type's identity after that. Casting every
// component of every object three times a frame cost more than the drawing it leads
// to, the casts comparing type names. A type seen through two identities (two shared
// libraries) is simply found twice.
struct Kinds {
    bool group = false, mask = false, graphic = false;
};
Kinds kindsOf(const Component& c) {
    static std::unordered_map<const std::type_info*, Kinds> known; // grows only with a new type
    const auto [at, fresh] = known.try_emplace(&typeid(c));
    if (fresh)
        at->second = {dynamic_cast<const CanvasGroup*>(&c) != nullptr,
                      dynamic_cast<const RectMask*>(&c) != nullptr,
                      dynamic_cast<const Graphic*>(&c) != nullptr};
    return at->second;
}

struct Walk {
    DrawList& out;
    DrawContext ctx;
    Affine screenMap; // canvas units (origin at the centre, y up) to pixels (top-left, y down)

    void visit(const GameObject& o, const Affine& world, float alpha, std::optional<Rect> clip) {
        const RectMask* mask = nullptr; // the first live one, as getComponent finds it
        bool graphics = false;
        for (auto& c : o.components()) {
            const Kinds k = kindsOf(*c);
            if (k.group && c->isAlive() && c->enabled()) alpha *= static_cast<const CanvasGroup&>(*c).alpha();
            if (k.mask && !mask && c->isAlive()) mask = static_cast<const RectMask*>(c.get());
            graphics = graphics || k.graphic;
        }
        if (alpha <= 0) return;
        ctx.alpha = alpha;
        ctx.toScreen = screenMap * world;
        if (mask && mask->enabled()) {
            const Rect box = screenBox(o.transform(), ctx.toScreen);
            clip = clip ? intersect(box, *clip) : box;
            if (clip->w <= 0 || clip->h <= 0) return; // nothing below can show
        }
        const std::size_t first = out.commands().size();
        for (auto& c : o.components())
            if (graphics && kindsOf(*c).graphic && c->isAlive() && c->enabled())
                static_cast<const Graphic&>(*c).draw(out, ctx);
        if (clip) out.clipFrom(first, [&](DrawCommand& c) { return clipCommand(c, *clip); });
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            const GameObject& child = o.child(i);
            if (child.activeSelf() && child.isAlive())
                visit(child, world * localAffine(child.transform()), alpha, clip);
        }
    }
};

} // namespace

void buildDrawList(DrawList& out) {
    out.clear();
    // Kept from frame to frame: a frame's build allocates nothing.
    static std::vector<Ref<Canvas>> listed;
    static std::vector<Canvas*> canvases;
    uiRegistry().canvases.snapshot(listed);
    canvases.clear();
    for (const Ref<Canvas>& ref : listed)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && !nestedInCanvas(c->gameObject()))
            canvases.push_back(c);
    // By sorting order, those of one order as they came (a stable sort of a few, in
    // place: std::stable_sort takes a buffer).
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t k = i; k > 0 && canvases[k]->sortingOrder < canvases[k - 1]->sortingOrder; --k)
            std::swap(canvases[k], canvases[k - 1]);

    const Vec2 screen{float(Screen::width()), float(Screen::height())};
    for (Canvas* canvas : canvases) {
        const float s = canvas->scaleFactor();
        Walk walk{out, {}, {s, 0, 0, -s, screen.x / 2, screen.y / 2}};
        walk.ctx.scale = s;
        walk.ctx.screenSize = screen;
        const GameObject& root = canvas->gameObject();
        walk.visit(root, root.transform().localToWorld(), 1, std::nullopt);
    }
}

} // namespace engine::ui
