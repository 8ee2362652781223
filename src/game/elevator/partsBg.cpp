/*
 * Hands every far-view layer reference to the remap it is given.
 */
#include "game/elevator/partsBg.h"

void partsBg::remapRefs(const engine::RefRemap& remap) {
    for (auto& layer : frontSky)
        remap(layer);
}
