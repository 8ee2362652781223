#include "content/CarAnimators.h"
#include "content/CarBuild.h"
#include "content/CarLabels.h"
#include "content/CarLayout.h"
#include "content/CarPieces.h"
#include "engine/anim/Animator.h"

namespace content::car {

using engine::GameObject;

namespace {

// Design B has candy faces and no bezels; C has bezels on the floor buttons only.
bool hasFloorFrame(int design) { return design != 1; }
bool hasOpenFrame(int design) { return design == 0 || design == 3; }

// A button: the bezel under its face (when the design has one), and the light
// controller, which glows the bezel, or without one the face, while "b_On".
GameObject& button(GameObject& parent, const std::string& name, engine::Vec2 pos, const std::string& face,
                   const std::string& frame, engine::Color faceTint, float onScale) {
    GameObject& obj = holder(parent, name, pos);
    obj.transform().size = kFloorButtonSize;
    if (!frame.empty()) picture(obj, "frame", frame, {0, 0});
    picture(obj, "face", face, {0, 0});
    const bool rim = !frame.empty();
    obj.addComponent<engine::anim::Animator>(
        lightController(rim ? "frame" : "face", rim ? kLit : faceTint, onScale));
    return obj;
}

} // namespace

partsButton& buildPanel(GameObject& car, int design) {
    const std::string base = "S3_Elev_Btn_" + letter(design) + "_";
    GameObject& panel = holder(car, "pBtn", kPanel);
    auto& parts = panel.addComponent<partsButton>();

    const std::string floorFrame = hasFloorFrame(design) ? base + "Floor_Frame" : "";
    // The candy faces are light enough to glow themselves.
    GameObject& number = button(panel, "number", {0, 0}, base + "Floor_Touch", floorFrame, kLit, 1);
    // Rows are 80 apart: at full size the 84-unit bezels would touch.
    for (const char* part : {"frame", "face"})
        if (GameObject* piece = number.findChild(part)) piece->transform().localScale = {0.94f, 0.94f, 1};
    parts.number = number;
    parts.Cnumber = picture(number, "Cnumber", base + "Num_" + kFloorLabels[0], {0, 0});
    for (int f = 0; f < paramValue::FLOOR::max; ++f)
        parts.sprNumber[f] = sprite(base + "Num_" + kFloorLabels[f]);

    const std::string openFrame = hasOpenFrame(design) ? base + "Open_Frame" : "";
    // Held, they sink in; a glow on the green open face would only muddy it.
    constexpr float kHeld = 0.92f;
    parts.open = button(panel, "open", kOpenButton - kPanel, base + "Open_Green", openFrame, kPressed, kHeld);
    parts.close =
        button(panel, "close", kCloseButton - kPanel, base + "Open_Touch", openFrame, kPressed, kHeld);
    return parts;
}

GameObject& buildOpenClose(GameObject& car, int design) {
    const std::string base = "S3_Elev_Open_" + letter(design) + "_";
    GameObject& art = holder(car, "pOpen", {0, 0});
    picture(art, "openPic", base + "Open", kOpenButton);
    picture(art, "closePic", base + "Close", kCloseButton);
    return art;
}

} // namespace content::car
