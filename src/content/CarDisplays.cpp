/*
 * Composes sprite names from the design letter, fills the partsDisplay tables with the floor and
 * arrow sprites, and hangs the number and arrow pictures under the frame.
 */
#include "content/CarBuild.h"
#include "content/CarLabels.h"
#include "content/CarLayout.h"
#include "content/CarPieces.h"

namespace content::car {

partsDisplay& buildDisplay(engine::GameObject& car, int design) {
    const std::string base = "S3_Elev_Disp_" + letter(design) + "_";
    engine::GameObject& display = picture(car, "pDisplay", base + "Frame", kDisplay);
    auto& parts = display.addComponent<partsDisplay>();
    // Slots follow the label order: for design 0, slot 0 gets "S3_Elev_Disp_A_Num_B2" and slot 2
    // gets "S3_Elev_Disp_A_Num_1".
    for (int f = 0; f < paramValue::FLOOR::max; ++f)
        parts.sprNumber[f] = sprite(base + "Num_" + kFloorLabels[f]);
    for (std::size_t m = 0; m < kArrowLabels.size(); ++m)
        parts.sprArrow[m] = sprite(base + "Arrow_" + kArrowLabels[m]);
    parts.number = picture(display, "number", base + "Num_1", kDisplayNumber);
    parts.arrow = picture(display, "arrow", base + "Arrow_Stop", kDisplayArrow);
    return parts;
}

} // namespace content::car
