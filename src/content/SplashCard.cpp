#include "content/SplashCard.h"

#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/gmDat.h"

namespace content {
namespace {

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
    band.addComponent<ui::Image>().color = {0.98f, 0.55f, 0.40f, 1};

    const bool jp = gmDat::langJp();
    // The toy's name, as its menu entry and its window spell it.
    label(band, "title", jp ? "エレベーターあそび" : "Elevator Toy", 54, {0, 0, 0}, {1, 1, 1, 1});
    label(box, "subtitle", jp ? "のって あそぼう！" : "Press a button and ride!", 36, {0, -40, 0},
          {0.33f, 0.36f, 0.52f, 1});
    label(box, "floors", "B2  B1  1  2  3  4  5  6  7  R", 30, {0, -104, 0}, {0.55f, 0.60f, 0.72f, 1});
    return box;
}

} // namespace content
