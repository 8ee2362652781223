/*
 * Forwards one call to both content registrars, overlay template before scenes.
 */
#include "content/Content.h"

#include "content/OverlayTemplate.h"
#include "content/Scenes.h"

namespace content {

void registerAll() {
    registerOverlayTemplate();
    registerScenes();
}

} // namespace content
