// The volume gauge: a bar filled from the left, the marker above it and one touch
// area per level, 0 at the left end of the bar and 5 at the right.
#include <string>

#include "content/CarPieces.h"
#include "content/OptionsPanelBuild.h"
#include "content/OptionsPanelLayout.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Image.h"

namespace content::options {

using engine::GameObject;

GameObject& buildVolumeGauge(GameObject& board) {
    GameObject& root = car::holder(board, "obj_vol_other", kVolumePos);
    spriteCaption(root, "S2_Volume_Name", kVolumeCaption);
    car::picture(root, "bg", "S2_Volume_Bg", kGaugeCentre);
    GameObject& gauge = car::picture(root, "Gauge", "S2_Volume_Gauge", kGaugeCentre);
    if (auto* image = gauge.getComponent<engine::ui::Image>()) {
        image->type = engine::ui::Image::Type::Filled;
        image->fillMethod = engine::ui::Image::FillMethod::Horizontal;
        image->fillOrigin = 0;
    }
    for (int k = 0; k <= 5; ++k) {
        GameObject& area = GameObject::create("hit_volf_" + std::to_string(k), &root);
        area.transform().size = kLevelArea;
        area.transform().localPosition = {float(k * 48 - 40), kLevelAreaY, 0};
        area.addComponent<engine::ui::BoxCollider2D>().size = kLevelArea;
    }
    // The panel places the marker at the stored level.
    car::picture(root, "Flag", "S2_Volume_Flag", {-40, -14});
    return root;
}

} // namespace content::options
