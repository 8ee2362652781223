// Placeholder until the panel's content lands: the manager on an empty root.
#include "content/OptionsPanel.h"

#include "game/settings/ManagerOption.h"

namespace content {

ManagerOption& buildOptionsPanel(engine::GameObject& parent) {
    engine::GameObject& root = engine::GameObject::create("option_panel", &parent);
    auto& manager = root.addComponent<ManagerOption>();
    root.setActive(false);
    return manager;
}

} // namespace content
