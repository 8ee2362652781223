/*
 * Assembles the title scene in one pass and leaves its behaviour to the components it attaches.
 * buildTitle makes the canvas, the car and a ManagerTitle, then has the helpers build each button
 * and box and stores references to the results in the manager. The order of creation under the
 * canvas matters, since later pieces lie over earlier ones: car, title pieces, sparkles, error
 * box, gate. The column on the left wall is fitted to the canvas width once, at build time.
 */
#include "content/TitleScene.h"

#include <algorithm>
#include <string>

#include "content/Car.h"
#include "content/CarPieces.h"
#include "content/Effects.h"
#include "content/OptionsPanelBuild.h"
#include "content/ParentGate.h"
#include "content/SceneCanvas.h"
#include "content/TitleLayout.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/elevator/pTouchEffect.h"
#include "game/title/ManagerTitle.h"
#include "game/title/pCamChk.h"
#include "game/title/pParentGate.h"
#include "game/title/pTCameraBtn.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libSprite.h"

namespace content {
namespace {

using engine::GameObject;
using namespace content::title;

constexpr engine::Color kCream{1.0f, 0.96f, 0.86f, 1};

// Turns the car's fixed-size arrays into the vectors the manager is given. Only the references are
// copied, in the same order, so an index means the same part in both.
template <class T, std::size_t N>
std::vector<engine::Ref<T>> listOf(const std::array<engine::Ref<T>, N>& parts) {
    return {parts.begin(), parts.end()};
}

/// A language group of two pictures, "<stem>_Jp" and "<stem>_En", at pos.
GameObject& pictureGroup(GameObject& parent, const std::string& name, const std::string& stem,
                         engine::Vec2 pos) {
    GameObject& group = car::holder(parent, name, pos);
    car::picture(group, "Jp", stem + "_Jp", {0, 0});
    car::picture(group, "En", stem + "_En", {0, 0});
    return group;
}

GameObject& buildStartButton(GameObject& parent) {
    GameObject& button = car::holder(parent, "btn_start", kStartButton);
    car::picture(button, "base", "S1_Btn_Bg", {0, 0});
    // No caption picture exists for start: the word itself, in the captions' look.
    options::caption(button, "Jp", "スタート", true, kStartFontSize, kStartInk, kStartRim);
    // Both captions sit at the same spot, so only one language's child should be showing at a
    // time.
    options::caption(button, "En", "Start", false, kStartFontSize, kStartInk, kStartRim);
    button.transform().size = kStartArea;
    libSprite::setCollider(&button, kStartArea);
    button.addComponent<engine::anim::Animator>(options::exitPressController());
    return button;
}

pTCameraBtn& buildCameraButton(GameObject& column) {
    GameObject& button = car::holder(column, "btn_camera", kCameraButton);
    car::picture(button, "base", "S1_Btn_Camera_Bg", {0, 0});
    GameObject& icon = car::picture(button, "img_icon", "S1_Btn_Camera1_Icon", kCameraIcon);
    GameObject& msg = car::picture(button, "img_msg", "S1_Btn_Camera1_En", kCameraCaption);
    button.transform().size = kCameraArea;
    libSprite::setCollider(&button, kCameraArea);
    button.addComponent<engine::anim::Animator>(options::optionPressController());
    auto& cam = button.addComponent<pTCameraBtn>();
    // The three lists run in parallel: index n - 1 holds the pictures of one number in each, so
    // S1_Btn_Camera2_Jp, _En and _Icon are all at index 1. Keep the pushes together, or message
    // and icon no longer match.
    for (int n = 1; n <= 3; ++n) {
        const std::string stem = "S1_Btn_Camera" + std::to_string(n);
        cam.spr_msg_jp.push_back(car::sprite(stem + "_Jp"));
        cam.spr_msg_en.push_back(car::sprite(stem + "_En"));
        cam.spr_icon_cam.push_back(car::sprite(stem + "_Icon"));
    }
    // The button starts on picture 1 with the English message in either language; these two
    // references are what pTCameraBtn needs to reach the pictures on show.
    cam.img_icon = icon.getComponent<engine::ui::Image>();
    cam.img_msg = msg.getComponent<engine::ui::Image>();
    return cam;
}

GameObject& buildWebButton(GameObject& column) {
    GameObject& button = car::holder(column, "btn_webpage", kWebButton);
    car::picture(button, "icon", "S1_Btn_Pimoro_Icon", kWebIcon);
    pictureGroup(button, "caption", "S1_Btn_Pimoro", kWebCaption);
    button.transform().size = kWebArea;
    libSprite::setCollider(&button, kWebArea);
    return button;
}

// The manager needs both the box and the text inside it, so the box is returned and the text comes
// back through the reference parameter.
GameObject& buildErrorBox(GameObject& canvas, engine::ui::Text*& text) {
    GameObject& box = car::holder(canvas, "obj_error", {0, 0});
    GameObject& dim = GameObject::create("dim", &box);
    // 2.5 times the 960 x 640 reference each way, so the dimming still reaches the edges when the
    // canvas is wider or taller than the reference.
    dim.transform().size = {2400, 1600};
    dim.addComponent<engine::ui::Image>().color = kErrorDim;
    options::sliced(box, "board", "S2_Btn_Bg", kErrorBox, kErrorBoxRim, kErrorTint);
    car::picture(box, "icon", "S1_Btn_Camera1_Icon", kErrorIcon).transform().localScale = {
        kErrorIconScale, kErrorIconScale, 1};
    GameObject& msg = car::holder(box, "text_errormsg", kErrorText);
    msg.transform().size = kErrorTextSize;
    auto& t = msg.addComponent<engine::ui::Text>();
    t.fontSize = kErrorFontSize;
    t.color = kErrorInk;
    t.wrap = true;
    // The message is set in the launch language when the box is shown.
    t.font = gmDat::langJp() ? engine::ui::fonts::kDefaultFamily : engine::ui::fonts::kLatinFamily;
    text = &t;
    box.setActive(false);
    return box;
}

} // namespace

void buildTitle() {
    GameObject& canvas = makeSceneCanvas("Canvas", kCream);
    const Car car = buildCar(canvas);
    auto& manager = GameObject::create("ManagerTitle").addComponent<ManagerTitle>();
    manager._pBg = listOf(car.pBg);
    manager._pDoor = listOf(car.pDoor);
    manager._pDisplay = listOf(car.pDisplay);
    manager._pBtn = listOf(car.pBtn);
    manager._pOpen = listOf(car.pOpen);

    GameObject& title = car::holder(canvas, "title", {0, 0});
    manager.btn_start = buildStartButton(title);

    // On a canvas 960 wide, left is -480, wall 210 and room 184.8 between the rims; the column is
    // centred at -375 and fit is 184.8 / 236, about 0.78. The sums need a canvas well over 540
    // wide, as the wall has no width at that point.
    const float left = -car::canvasSize().x / 2, wall = kWallRight - left;
    const float room = wall * (1 - 2 * kWallRim);
    GameObject& column = car::holder(title, "column", {(left + kWallRight) / 2, 0});
    const float fit = std::min(1.0f, room / kColumnWidth);
    column.transform().localScale = {fit, fit, 1};
    GameObject& logo = pictureGroup(column, "langobj_logo", "S1_Logo", kLogo);
    // The logo is the widest piece: on a narrow wall it shrinks further than the rest.
    const float logoScale = std::min(kLogoScale, (room - 2 * kLogoClear) / (kLogoWidth * kLogoInk * fit));
    logo.transform().localScale = {logoScale, logoScale, 1};
    manager.langobj_logo = logo;
    GameObject& other = pictureGroup(column, "langobj_other", "S1_Other", kGreeting);
    libSprite::setCollider(&other, kGreetingArea);
    manager.langobj_other = other;
    // One greeting picture for each language, the same two that the group above already holds.
    manager.sprite_other_jp = {car::sprite("S1_Other_Jp")};
    manager.sprite_other_en = {car::sprite("S1_Other_En")};
    manager.pTCamBtn = buildCameraButton(column);
    manager.btn_webpage = buildWebButton(column);

    // Under the error box, which takes the next tap for itself anyway.
    manager._pTouchEfc = buildTouchEffect(car::holder(canvas, "sparkle", {0, 0}));
    engine::ui::Text* text = nullptr;
    manager.obj_error = buildErrorBox(canvas, text);
    manager.text_errormsg = text;
    // Built after the error box, so the gate covers that as well.
    manager._pGate = buildParentGate(canvas);

    // The check's template rests switched off under the manager: only its copies ask.
    GameObject& check = GameObject::create("obj_pCam", &manager.gameObject());
    check.addComponent<pCamChk>();
    check.setActive(false);
    manager.obj_pCam = check;
}

} // namespace content
