#pragma once
// Clips what its object and everything below it draw to the object's layout
// rectangle, as seen on the screen (a rotated mask clips to the upright box around
// it). Masks inside masks clip to the overlap of both. The clip cuts the quads
// themselves, texture coordinates included, so the draw list (and its
// fingerprint) holds exactly what shows.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {
public:
    const char* typeName() const override { return "RectMask"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};

} // namespace engine::ui
