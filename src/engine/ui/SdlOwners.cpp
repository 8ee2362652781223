/*
 * Destroys a renderer once Texture has let go of its copies.
 */
#include "engine/ui/SdlOwners.h"

#include "engine/ui/Texture.h"

namespace engine::ui {

void SdlFree::operator()(SDL_Renderer* r) const {
    if (!r) return;
    Texture::forgetRenderer(r);
    SDL_DestroyRenderer(r);
}

} // namespace engine::ui
