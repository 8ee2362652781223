// The options panel: a backdrop that dims the car, a board, and on it the eight
// option buttons, the floor-range control, the volume gauge, the close button with
// its idle ring, the button back to the title and the line that says the settings
// could not be saved, all handed to ManagerOption on
// the root. The root is switched off: the elevator opens the panel.
#include "content/OptionsPanel.h"

#include "content/CarPieces.h"
#include "content/OptionsPanelBuild.h"
#include "content/OptionsPanelLayout.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/elevator/ManagerOption.h"
#include "game/elevator/pFloorbtn.h"
#include "game/elevator/pPausebtn.h"
#include "game/toolkit/paramValue.h"

namespace content {
namespace options {

using engine::GameObject;

GameObject& buildRoundButton(GameObject& board, const std::string& name, const std::string& iconSprite,
                             engine::Vec2 pos) {
    GameObject& button = car::holder(board, name, pos);
    button.transform().size = kRoundButton;
    button.addComponent<engine::anim::Animator>(exitPressController());
    car::picture(button, "bg", "Ui_Btn_Bg", {0, 0});
    car::picture(button, "icon", iconSprite, {0, 0});
    return button;
}

engine::ui::Image& buildIdleRing(GameObject& closeButton) {
    GameObject& ring = car::picture(closeButton, "img_close_waku", "Ui_Btn_Line", {0, 0});
    auto& image = *ring.getComponent<engine::ui::Image>();
    image.type = engine::ui::Image::Type::Filled;
    image.fillMethod = engine::ui::Image::FillMethod::Radial360;
    image.fillOrigin = 2; // from the top, clockwise, as a clock runs
    image.fillAmount = 0;
    return image;
}

} // namespace options

ManagerOption& buildOptionsPanel(engine::GameObject& parent) {
    using namespace options;
    engine::GameObject& root = engine::GameObject::create("option_panel", &parent);
    auto& manager = root.addComponent<ManagerOption>();

    GameObject& backdrop = GameObject::create("backdrop", &root);
    backdrop.transform().size = kBackdropSize;
    backdrop.addComponent<engine::ui::Image>().color = kBackdrop;
    const engine::Vec2 canvas = car::canvasSize();
    GameObject& board =
        sliced(root, "board", "S2_Btn_Bg", {canvas.x - 2 * kBoardMargin.x, canvas.y - 2 * kBoardMargin.y},
               kBoardRim, kBoardTint);

    for (int opt = 0; opt < paramValue::OPT::max; ++opt)
        manager.scp_optd[opt] = buildOptionButton(board, opt);
    manager.scp_floor = buildFloorControl(board);
    manager.obj_vol_other = buildVolumeGauge(board);
    GameObject& close = buildRoundButton(board, "btn_close", "Ui_Btn_Icon_Close", kClosePos);
    manager._img_close_waku = buildIdleRing(close);
    manager.btn_close = close;
    manager.btn_btitle = buildRoundButton(board, "btn_btitle", "Ui_Btn_Icon_Back", kTitlePos);
    manager.obj_not_saved =
        textCaption(board, "txt_not_saved", "設定を保存できていません（ディスクがいっぱい？）",
                    "Settings not saved yet (is the disk full?)", kNotSavedPos);

    root.setActive(false);
    return manager;
}

} // namespace content
