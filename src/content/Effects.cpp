// Placeholder until the effect templates land: the components without templates.
#include "content/Effects.h"

#include "game/elevator/pItemEffect.h"
#include "game/elevator/pTouchEffect.h"

namespace content {

pTouchEffect& buildTouchEffect(engine::GameObject& parent) {
    return engine::GameObject::create("touch_effect", &parent).addComponent<pTouchEffect>();
}

pItemEffect& buildItemEffect(engine::GameObject& parent) {
    return engine::GameObject::create("item_effect", &parent).addComponent<pItemEffect>();
}

} // namespace content
