/*
 * Turns sprite names into scene objects for the car's builders. Both picture and stretched go
 * through imageObject, which creates the child and looks up its sprite; the first then sizes it
 * from the sprite, the second from a rectangle. A missing sprite is logged and leaves an invisible
 * object, so callers still get a valid reference.
 */
#include "content/CarPieces.h"

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace content::car {

using engine::GameObject;

std::string letter(int design) { return std::string(1, char('A' + design)); }

engine::ui::SpritePtr sprite(const std::string& name) {
    // Fetched on the first call and kept; if that gives null, later lookups log an error and
    // return null too.
    static const auto atlas = engine::Resources::atlas("img/gameparts");
    engine::ui::SpritePtr found = atlas ? atlas->find(name) : nullptr;
    if (!found) engine::log::error("car: no sprite " + name);
    return found;
}

namespace {

GameObject& imageObject(GameObject& parent, const std::string& name, const std::string& spriteName) {
    GameObject& obj = GameObject::create(name, &parent);
    auto& image = obj.addComponent<engine::ui::Image>();
    image.sprite = sprite(spriteName);
    // Without its sprite the image would draw a flat white box.
    if (!image.sprite) image.color.a = 0;
    return obj;
}

} // namespace

GameObject& picture(GameObject& parent, const std::string& name, const std::string& spriteName,
                    engine::Vec2 pos) {
    GameObject& obj = imageObject(parent, name, spriteName);
    auto& image = *obj.getComponent<engine::ui::Image>();
    if (image.sprite) {
        image.setNativeSize();
        obj.transform().pivot = image.sprite->pivot;
    }
    obj.transform().localPosition = {pos.x, pos.y, 0};
    return obj;
}

GameObject& stretched(GameObject& parent, const std::string& name, const std::string& spriteName,
                      engine::Rect area) {
    GameObject& obj = imageObject(parent, name, spriteName);
    obj.transform().size = {area.w, area.h};
    // The pivot is left as created, so the object is placed by the rectangle's centre: {-200, 0,
    // 400, 720} lands at (0, 360).
    obj.transform().localPosition = {area.x + area.w / 2, area.y + area.h / 2, 0};
    return obj;
}

GameObject& holder(GameObject& parent, const std::string& name, engine::Vec2 pos) {
    GameObject& obj = GameObject::create(name, &parent);
    obj.transform().localPosition = {pos.x, pos.y, 0};
    return obj;
}

engine::Vec2 canvasSize() {
    const engine::Vec2 reference{960, 640};
    const engine::Vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    // A screen without a positive size gives no usable scale to divide by, so the reference size
    // stands in.
    if (screen.x <= 0 || screen.y <= 0) return reference;
    const float scale = engine::ui::CanvasScaler::expandScale(screen, reference);
    return {screen.x / scale, screen.y / scale};
}

} // namespace content::car
