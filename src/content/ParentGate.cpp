/*
 * Builds the gate as one tree under the canvas and stores in its pParentGate the pieces that
 * component works with: the board, the number, the entry slots, the digit keys, OK and close.
 * Nothing here checks an entry or reacts to a tap. Positions, sizes and colours come from the
 * gate's layout constants. The language is read once, so the heading and the task keep the
 * language of the moment of building. The tree is handed back switched off.
 */
#include "content/ParentGate.h"

#include <string>

#include "content/CarPieces.h"
#include "content/OptionsPanelBuild.h"
#include "content/OptionsPanelLayout.h"
#include "content/ParentGateLayout.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/title/pParentGate.h"
#include "game/toolkit/gmDat.h"
#include "game/toolkit/libSprite.h"

namespace content {
namespace {

using engine::GameObject;
using namespace content::gate;

// The text comes back empty: buildParentGate fills in the task at once, while the number and the
// entry digits stay blank until something writes them through the gate's references.
engine::ui::Text& text(GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       int fontSize, bool wrap, bool japanese) {
    GameObject& obj = car::holder(parent, name, pos);
    obj.transform().size = size;
    auto& t = obj.addComponent<engine::ui::Text>();
    t.fontSize = fontSize;
    t.color = kInk;
    t.wrap = wrap;
    t.font = japanese ? engine::ui::fonts::kDefaultFamily : engine::ui::fonts::kLatinFamily;
    return t;
}

/// A key: a tile with its caption, pressed with the option buttons' dip. Digits and
/// OK in the rounded Latin face in both languages: the Japanese face's are narrow.
GameObject& key(GameObject& parent, const std::string& name, const std::string& label, engine::Vec2 pos,
                engine::Vec2 tile, engine::Color tint, int fontSize) {
    GameObject& button = car::holder(parent, name, pos);
    button.transform().size = tile;
    options::sliced(button, "tile", "S2_Btn_Bg", tile, kTileRim, tint);
    options::caption(button, "label", label, false, fontSize, kInk);
    libSprite::setCollider(&button, tile);
    button.addComponent<engine::anim::Animator>(options::optionPressController());
    return button;
}

} // namespace

pParentGate& buildParentGate(GameObject& canvas) {
    const bool jp = gmDat::langJp();
    GameObject& root = car::holder(canvas, "obj_gate", {0, 0});
    auto& gate = root.addComponent<pParentGate>();
    GameObject& dim = GameObject::create("dim", &root);
    dim.transform().size = kDimSize;
    dim.addComponent<engine::ui::Image>().color = kDim;

    GameObject& board = options::sliced(root, "gate_board", "S2_Btn_Bg", kBoard, kBoardRim, kBoardTint);
    libSprite::setCollider(&board, kBoard);
    gate.obj_board = board;
    options::caption(board, "heading", jp ? "保護者の方へ" : "For grown-ups", jp, kHeadingFontSize, kInk)
        .transform()
        .localPosition = {kHeading.x, kHeading.y, 0};
    text(board, "task", kTask, kTaskSize, kTaskFontSize, false, jp).text =
        jp ? "続けるには、この数を数字で入れて OK を押してください"
           : "To go on, tap in this number, then OK:";
    gate.text_number = text(board, "gate_number", kNumber, kNumberSize, kNumberFontSize, true, jp);

    // DIGITS has to stay within kEntryX's four positions. The slots stand 70 apart and are 60
    // wide, which leaves 10 between neighbours.
    for (int i = 0; i < pParentGate::DIGITS; ++i) {
        GameObject& slot = car::holder(board, "entry" + std::to_string(i), {kEntryX[i], kEntryY});
        options::sliced(slot, "tile", "S2_Btn_Bg", kEntryTile, kEntryRim, kEntryTint);
        gate.text_entry[i] = text(slot, "digit", {0, 0}, kEntryTile, kEntryFontSize, false, false);
    }
    gate.btn_ok = key(board, "gate_ok", "OK", kOk, kOkTile, kOkTint, kEntryFontSize);
    for (int d = 0; d <= 9; ++d) {
        // Column is place % 5 and row is place / 5: digit 1 gives place 0, upper left at (-240,
        // -76); digit 6 gives 5, lower left at (-240, -186); digit 0 gives 9, lower right at (240,
        // -186). btn_digit is still indexed by the digit itself.
        const int place = (d + 9) % 10; // 1 … 9, then 0 last
        gate.btn_digit[d] = key(board, "gate_key" + std::to_string(d), std::to_string(d),
                                {kKeyX[place % 5], kKeyY[place / 5]}, kKeyTile, {1, 1, 1, 1}, kKeyFontSize);
    }
    gate.btn_close = options::buildRoundButton(board, "gate_close", "Ui_Btn_Icon_Close", kClose);
    libSprite::setCollider(gate.btn_close.get(), options::kRoundButton);

    root.setActive(false);
    return gate;
}

} // namespace content
