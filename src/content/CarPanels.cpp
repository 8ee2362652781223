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

// A round button: the bezel under its face (when the design has one), lit or held
// through the light controller, which glows the bezel or, without one, the face.
GameObject& button(GameObject& parent, const std::string& name, engine::Vec2 pos, const std::string& face,
                   const std::string& frame, float heldScale) {
    GameObject& obj = holder(parent, name, pos);
    obj.transform().size = kFloorButtonSize;
    if (!frame.empty()) picture(obj, "frame", frame, {0, 0});
    picture(obj, "face", face, {0, 0});
    obj.addComponent<engine::anim::Animator>(lightController(frame.empty() ? "face" : "frame", heldScale));
    return obj;
}

} // namespace

partsButton& buildPanel(GameObject& car, int design) {
    const std::string base = "S3_Elev_Btn_" + letter(design) + "_";
    GameObject& panel = holder(car, "pBtn", kPanel);
    auto& parts = panel.addComponent<partsButton>();

    const std::string floorFrame = hasFloorFrame(design) ? base + "Floor_Frame" : "";
    GameObject& number = button(panel, "number", {0, 0}, base + "Floor_Touch", floorFrame, 1);
    parts.number = number;
    parts.Cnumber = picture(number, "Cnumber", base + "Num_" + kFloorLabels[0], {0, 0});
    for (int f = 0; f < paramValue::FLOOR::max; ++f) parts.sprNumber[f] = sprite(base + "Num_" + kFloorLabels[f]);

    const std::string openFrame = hasOpenFrame(design) ? base + "Open_Frame" : "";
    // The faces sink in while held; a floor button's light is enough on its own.
    constexpr float kHeld = 0.92f;
    parts.open = button(panel, "open", kOpenButton - kPanel, base + "Open_Green", openFrame, kHeld);
    parts.close = button(panel, "close", kCloseButton - kPanel, base + "Open_Touch", openFrame, kHeld);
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
