// The walk over the canvases that turns the scene into a DrawList.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

Affine localAffine(const Transform& t) {
    return Affine::trs({t.localPosition.x, t.localPosition.y}, t.localEulerAngles.z,
                       {t.localScale.x, t.localScale.y});
}

// A canvas below another enabled canvas draws as part of that one, in its place.
bool nestedInCanvas(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (const Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

struct Walk {
    DrawList& out;
    DrawContext ctx;
    Affine screenMap; // canvas units (origin at the centre, y up) to pixels (top-left, y down)

    void visit(const GameObject& o, const Affine& world, float alpha) {
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isAlive() && g->enabled())
                alpha *= g->alpha();
        if (alpha <= 0) return;
        ctx.alpha = alpha;
        ctx.toScreen = screenMap * world;
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isAlive() && g->enabled())
                g->draw(out, ctx);
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            const GameObject& child = o.child(i);
            if (child.activeSelf() && child.isAlive())
                visit(child, world * localAffine(child.transform()), alpha);
        }
    }
};

} // namespace

void buildDrawList(DrawList& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : uiRegistry().canvases.live())
        if (c->isActiveAndEnabled() && !nestedInCanvas(c->gameObject())) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    const Vec2 screen{float(Screen::width()), float(Screen::height())};
    for (Canvas* canvas : canvases) {
        const float s = canvas->scaleFactor();
        Walk walk{out, {}, {s, 0, 0, -s, screen.x / 2, screen.y / 2}};
        walk.ctx.scale = s;
        walk.ctx.screenSize = screen;
        const GameObject& root = canvas->gameObject();
        walk.visit(root, root.transform().localToWorld(), 1);
    }
}

} // namespace engine::ui
