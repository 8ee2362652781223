// The eight option buttons: a cream base with the pattern's picture and a caption,
// in four columns and two rows in option order. The announcement option has no
// pictures in the art; its two patterns are drawn with texts instead.
#include <array>
#include <iterator>
#include <string>

#include "content/CarPieces.h"
#include "content/OptionsPanelBuild.h"
#include "content/OptionsPanelLayout.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/ui/Image.h"
#include "game/elevator/pPausebtn.h"
#include "game/toolkit/paramValue.h"

namespace content::options {
namespace {

using engine::GameObject;

struct OptionArt {
    const char* name;     // the object is "opt_" + name
    const char* pictures; // sprite stem of the pattern pictures; empty: drawn with texts
    const char* suffixes; // one character per picture
    const char* caption;  // sprite stem of the caption (a language group unless single)
    bool singleCaption;
};

// By paramValue::OPT. The background has five pictures: three sceneries and the two
// cameras of the camera mode.
constexpr OptionArt kOptions[] = {
    {"ev_button", "S2_Icon_Button_", "ABCD", "S2_Name_Button", false},
    {"ev_sort", "S2_Icon_Row_", "12", "S2_Name_Row", false},
    {"ev_door", "S2_Icon_Door_", "ABCD", "S2_Name_Door", false},
    {"ev_openclose", "S2_Icon_Open_", "ABCD", "S2_Name_Open", true},
    {"announce", "", "", "", false},
    {"bg_chg", "S2_Icon_Background_", "ABCDE", "S2_Name_Background", false},
    {"item", "S2_Icon_Illust_", "123456", "S2_Name_Illust", false},
    {"effect", "S2_Icon_Effect_", "12345", "S2_Name_Effect", false},
};
static_assert(std::size(kOptions) == paramValue::OPT::max,
              "every option of the table (paramValue.h) needs its pictures here, in the same order");
static_assert(optionRows(paramValue::OPT::max) <= kMaxRows,
              "the option buttons need another row on the board (OptionsPanelLayout.h)");

constexpr bool sameName(const char* a, const char* b) {
    return *a == *b && (*a == 0 || sameName(a + 1, b + 1));
}
// (Over the rows here: there are no more than the table's, or the first assert said so.)
constexpr bool namesFollowTheTable() {
    for (std::size_t opt = 0; opt < std::size(kOptions); ++opt)
        if (!sameName(kOptions[opt].name, paramValue::OPT_NAME[opt])) return false;
    return true;
}
static_assert(namesFollowTheTable(), "the pictures here follow the option table's order (paramValue.h)");
constexpr bool enoughPictures() {
    for (std::size_t opt = 0; opt < std::size(kOptions); ++opt)
        if (*kOptions[opt].pictures && std::char_traits<char>::length(kOptions[opt].suffixes) <
                                           std::size_t(paramValue::OPTBTN_PAT_MAX[opt]))
            return false;
    return true;
}
static_assert(enoughPictures(), "an option has fewer pictures here than patterns in its table row");

constexpr engine::Color kOnInk{0.13f, 0.55f, 0.30f, 1};
constexpr engine::Color kOnTint{0.72f, 1.0f, 0.76f, 1};
constexpr engine::Color kOffInk{0.42f, 0.46f, 0.54f, 1};
constexpr engine::Color kOffTint{1, 1, 1, 0.45f};
constexpr int kSwitchFontSize = 27;

// Announcements on: a green disc saying ON; off: the "none" sign, faint, saying OFF.
void announcePictures(GameObject& icon, pPausebtn& button) {
    GameObject& on = GameObject::create("on", &icon);
    GameObject& disc = car::picture(on, "disc", "Ui_Btn_Bg", {0, 0});
    disc.transform().size = {76, 76};
    if (auto* image = disc.getComponent<engine::ui::Image>()) image->color = kOnTint;
    caption(on, "label", "ON", false, kSwitchFontSize, kOnInk);

    GameObject& off = GameObject::create("off", &icon);
    GameObject& sign = car::picture(off, "sign", "S2_Icon_Illust_6", {0, 0});
    if (auto* image = sign.getComponent<engine::ui::Image>()) image->color = kOffTint;
    caption(off, "label", "OFF", false, kSwitchFontSize, kOffInk);

    button.obj_patset = {engine::Ref<GameObject>(&on), engine::Ref<GameObject>(&off)};
}

} // namespace

pPausebtn& buildOptionButton(GameObject& board, int opt) {
    const OptionArt& art = kOptions[opt];
    ENGINE_ASSERT(opt >= 0 && opt < paramValue::OPT::max, "a button for no option");
    const engine::Vec2 pos = optionButtonPos(opt);
    GameObject& root = car::holder(board, std::string("opt_") + art.name, pos);
    root.transform().size = kButtonArea;
    root.addComponent<engine::anim::Animator>(optionPressController());
    auto& button = root.addComponent<pPausebtn>();

    car::picture(root, "base", "S2_Btn_Bg", {0, kButtonBaseY});
    const std::string stem = art.pictures;
    if (stem.empty()) {
        GameObject& icon = car::holder(root, "icon", {0, kButtonBaseY});
        button._chg_obj = icon;
        announcePictures(icon, button);
    } else {
        GameObject& icon = car::picture(root, "icon", stem + art.suffixes[0], {0, kButtonBaseY});
        button._chg_obj = icon;
        for (const char* s = art.suffixes; *s; ++s)
            button.img_btnset.push_back(car::sprite(stem + *s));
    }

    const engine::Vec2 captionPos{0, kButtonCaptionY};
    if (art.singleCaption)
        car::picture(root, "name", art.caption, captionPos);
    else if (*art.caption)
        spriteCaption(root, art.caption, captionPos);
    else
        textCaption(root, "name", "アナウンス", "Announcements", captionPos);
    return button;
}

} // namespace content::options
