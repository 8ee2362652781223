#pragma once
// The templates of the touch effects and the illustrations, and the components
// that play them, each under a parent of its own so that the scene decides what
// draws over what. The parent must sit unscaled at the centre of the scene's canvas:
// each builder adds an object there whose unit is a screen pixel, the unit of the
// touch positions the effects are given.
#include "engine/core/GameObject.h"

class pTouchEffect;
class pItemEffect;

namespace content {

/// The five sparkle templates (hidden) and the touch effect, under `parent`.
pTouchEffect& buildTouchEffect(engine::GameObject& parent);
/// The illustration template (hidden), the picture sets and the illustration
/// effect, under `parent`.
pItemEffect& buildItemEffect(engine::GameObject& parent);

} // namespace content
