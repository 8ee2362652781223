#pragma once
// Multiplies the alpha of everything below it.
#include <algorithm>

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void setAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

    const char* typeName() const override { return "CanvasGroup"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

private:
    float alpha_ = 1;
};

} // namespace engine::ui
