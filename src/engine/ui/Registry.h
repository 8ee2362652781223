#pragma once
// The canvases and colliders that are enabled, in creation order, kept per world so
// that drawing and the point query need not walk every component. Holders read
// through weak handles, so a component destroyed without notice simply drops out.
#include "engine/core/OrderedRefs.h"
#include "engine/core/World.h"

namespace engine::ui {

class Canvas;
class BoxCollider2D;

struct UiRegistry : WorldExtension {
    explicit UiRegistry(World&) {}
    OrderedRefs<Canvas> canvases;
    OrderedRefs<BoxCollider2D> colliders;
};

inline UiRegistry& uiRegistry() { return World::get().extension<UiRegistry>(); }

} // namespace engine::ui
