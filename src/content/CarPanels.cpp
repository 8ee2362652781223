#include <algorithm>
#include <cmath>

#include "content/CarAnimators.h"
#include "content/CarBuild.h"
#include "content/CarLabels.h"
#include "content/CarLayout.h"
#include "content/CarPieces.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

namespace content::car {

using engine::GameObject;

namespace {

// Design B has candy faces and no bezels; C has bezels on the floor buttons only.
bool hasFloorFrame(int design) { return design != 1; }
bool hasOpenFrame(int design) { return design == 0 || design == 3; }

// The light ring of the open and close buttons of the designs without bezels: a
// rounded bezel shown, warm, only while the button is held, so that holding it
// shows as clearly as on the designs whose bezels glow.
constexpr const char* kHeldRing = "S3_Elev_Btn_C_Floor_Frame";

// The button covers everything drawn for it, so that a finger on the rim of a
// bezel or a ring counts: its layout size, from which its touch area is made,
// is the largest piece's, and never below the usual button size.
void coverPieces(GameObject& button) {
    engine::Vec2 size = kFloorButtonSize;
    for (std::size_t i = 0; i < button.childCount(); ++i) {
        const engine::Transform& t = button.child(i).transform();
        size.x = std::max(size.x, t.size.x * std::abs(t.localScale.x));
        size.y = std::max(size.y, t.size.y * std::abs(t.localScale.y));
    }
    button.transform().size = size;
}

// A button: the bezel under its face (when the design has one), both at `scale`,
// and the light controller, which glows the bezel while "b_On"; without one it
// tints the face and, given a `ring`, shows that ring around it.
GameObject& button(GameObject& parent, const std::string& name, engine::Vec2 pos, const std::string& face,
                   const std::string& frame, engine::Color faceTint, float onScale, float scale = 1,
                   const std::string& ring = "") {
    GameObject& obj = holder(parent, name, pos);
    const bool rim = !frame.empty();
    const bool glows = !rim && !ring.empty();
    if (rim) picture(obj, "frame", frame, {0, 0});
    if (glows) {
        GameObject& glow = picture(obj, "glow", ring, {0, 0});
        auto& image = *glow.getComponent<engine::ui::Image>();
        image.color = {kLit.r, kLit.g, kLit.b, 0};
    }
    picture(obj, "face", face, {0, 0});
    for (const char* part : {"frame", "face"})
        if (GameObject* piece = obj.findChild(part)) piece->transform().localScale = {scale, scale, 1};
    coverPieces(obj);
    obj.addComponent<engine::anim::Animator>(
        lightController(rim ? "frame" : "face", rim ? kLit : faceTint, onScale, glows ? "glow" : ""));
    return obj;
}

} // namespace

partsButton& buildPanel(GameObject& car, int design) {
    const std::string base = "S3_Elev_Btn_" + letter(design) + "_";
    GameObject& panel = holder(car, "pBtn", kPanel);
    auto& parts = panel.addComponent<partsButton>();

    const std::string floorFrame = hasFloorFrame(design) ? base + "Floor_Frame" : "";
    // The candy faces are light enough to glow themselves.
    // Rows are 80 apart: at full size the 84-unit bezels would touch.
    GameObject& number = button(panel, "number", {0, 0}, base + "Floor_Touch", floorFrame, kLit, 1, 0.94f);
    parts.number = number;
    parts.Cnumber = picture(number, "Cnumber", base + "Num_" + kFloorLabels[0], {0, 0});
    for (int f = 0; f < paramValue::FLOOR::max; ++f)
        parts.sprNumber[f] = sprite(base + "Num_" + kFloorLabels[f]);

    const std::string openFrame = hasOpenFrame(design) ? base + "Open_Frame" : "";
    // Held, they sink in and light their bezel, or a ring where they have none; a
    // glow on the green open face itself would only muddy it.
    constexpr float kHeld = 0.92f;
    parts.open = button(panel, "open", kOpenButton - kPanel, base + "Open_Green", openFrame, kPressed, kHeld,
                        1, kHeldRing);
    parts.close = button(panel, "close", kCloseButton - kPanel, base + "Open_Touch", openFrame, kPressed,
                         kHeld, 1, kHeldRing);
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
