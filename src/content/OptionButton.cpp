#include "content/OptionButton.h"

#include "content/CarPieces.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/toolkit/libAnim.h"
#include "game/toolkit/libSprite.h"

namespace content {
namespace {

using namespace engine::anim;

/// Centre of the button, canvas units (centred, y up): above the door's left edge,
/// away from the floor buttons on the right.
constexpr engine::Vec2 kPlace{-380, 220};
constexpr engine::Vec2 kSize{96, 96};
/// The hop of the hit: up, down past rest, back, in this many seconds.
constexpr float kHitSeconds = 0.3f;

Track scale(Property property, std::vector<Key> keys) { return {"", property, std::move(keys), {}}; }

std::shared_ptr<Clip> clip(const char* name, float length, bool loop, std::vector<Key> keys) {
    auto c = std::make_shared<Clip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    c->tracks = {scale(Property::ScaleX, keys), scale(Property::ScaleY, keys)};
    return c;
}

std::shared_ptr<const AnimatorController> makeController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "OptionButton";
    c->parameters = {{libAnim::BL_ON, ParamType::Bool, 0}, {libAnim::TR_HIT, ParamType::Trigger, 0}};
    c->states = {
        {"Idle", "", clip("Idle", 0, false, {{0, 1}})},
        // Held: a slow breath, so the button looks alive under the finger.
        {"On", "", clip("On", 1.2f, true, {{0, 1}, {0.6f, 1.08f}, {1.2f, 1}})},
        {"Hit", "",
         clip("Hit", kHitSeconds, false, {{0, 1}, {0.1f, 1.25f}, {0.2f, 0.92f}, {kHitSeconds, 1}})},
        {"Exit", libAnim::TAG_EXIT, clip("Exit", 0, false, {{0, 1}})},
    };
    c->transitions = {
        {0, 2, {{libAnim::TR_HIT, Condition::Mode::If, 0}}},
        {1, 2, {{libAnim::TR_HIT, Condition::Mode::If, 0}}},
        {0, 1, {{libAnim::BL_ON, Condition::Mode::If, 0}}},
        {1, 0, {{libAnim::BL_ON, Condition::Mode::IfNot, 0}}},
        {2, 3, {}, true, 1},
    };
    return c;
}

} // namespace

OptionButton buildOptionButton(engine::GameObject& parent) {
    static const auto controller = makeController();
    engine::GameObject& button = car::holder(parent, "btn_option", kPlace);
    button.transform().size = kSize;
    car::picture(button, "bg", "Ui_Btn_Bg", {0, 0});
    car::picture(button, "icon", "Ui_Btn_Icon_Option", {0, 0});
    engine::GameObject& ring = car::picture(button, "img_setting_waku", "Ui_Btn_Line", {0, 0});
    auto& image = *ring.getComponent<engine::ui::Image>();
    image.type = engine::ui::Image::Type::Filled;
    image.fillMethod = engine::ui::Image::FillMethod::Radial360;
    image.fillOrigin = 2;
    image.fillAmount = 0;
    libSprite::setCollider(&button, kSize);
    button.addComponent<engine::anim::Animator>(controller);
    button.setActive(false);
    return {button, image};
}

} // namespace content
