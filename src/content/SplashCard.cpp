#include "content/SplashCard.h"

#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/toolkit/gmDat.h"

namespace content {
namespace {

// Every text of the card reads at a contrast of at least 5:1 against what is
// behind it, well clear of the 4.5:1 that small text needs (white on the band
// 5.5:1, the subtitle on white 6.5:1, the floors on white 5.1:1).
constexpr engine::Color kBand{0.74f, 0.23f, 0.17f, 1};
constexpr engine::Color kTitleInk{1, 1, 1, 1};
constexpr engine::Color kSubtitleInk{0.33f, 0.36f, 0.52f, 1};
constexpr engine::Color kFloorsInk{0.38f, 0.43f, 0.56f, 1};

// Each label gets the same 520 x 90 box, centred on pos in the parent's own units; size sets only
// the letters.
engine::GameObject& label(engine::GameObject& parent, const char* name, const std::string& text, int size,
                          engine::Vec3 pos, engine::Color color) {
    namespace ui = engine::ui;
    auto& obj = engine::GameObject::create(name, &parent);
    obj.transform().localPosition = pos;
    obj.transform().size = {520, 90};
    auto& t = obj.addComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    // English in the rounded Latin face: the Japanese face's Latin letters are its
    // narrow fixed-width ones.
    t.font = gmDat::langJp() ? ui::fonts::kDefaultFamily : ui::fonts::kLatinFamily;
    return obj;
}

} // namespace

engine::GameObject& makeSplashCard(engine::GameObject& canvas) {
    using namespace engine;
    GameObject& box = GameObject::create("obj_box", &canvas);
    box.transform().size = {560, 300};
    box.addComponent<ui::Image>().color = {1, 1, 1, 1};

    GameObject& band = GameObject::create("band", &box);
    band.transform().localPosition = {0, 96, 0};
    band.transform().size = {560, 108};
    band.addComponent<ui::Image>().color = kBand;

    const bool jp = gmDat::langJp();
    // The toy's name, as its menu entry and its window spell it.
    label(band, "title", jp ? "エレベーターあそび" : "Elevator Toy", 54, {0, 0, 0}, kTitleInk);
    label(box, "subtitle", jp ? "のって あそぼう！" : "Press a button and ride!", 36, {0, -40, 0},
          kSubtitleInk);
    label(box, "floors", "B2  B1  1  2  3  4  5  6  7  R", 30, {0, -104, 0}, kFloorsInk);
    return box;
}

} // namespace content
